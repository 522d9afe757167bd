/*
 * Posts modelling errors to the journal and the document, and brackets groups of changes in a
 * transaction that can put the document back. Both posting entry points go through Post and differ
 * in the name they record. A transaction takes its snapshot while it is constructed, drops it on
 * Commit and restores it on RollBack; its destructor rolls back when neither was called. It keeps
 * a plain pointer to the document, which must therefore outlive it.
 */
#include "VexoModel/TransactionError.h"

#include "VexoFoundation/HostJournal.h"
#include "VexoModel/Document.h"

#include <memory>

namespace vexo {

namespace {

class GeneralError final : public ITransactionError {
public:
    GeneralError(int type, std::wstring text) : m_type(type), m_text(std::move(text)) {}
    int GetErrorType() const override { return m_type; }
    const std::wstring& GetErrorText() const override { return m_text; }

private:
    int m_type;
    std::wstring m_text;
};

bool Post(const char* entryPoint, IDocument* document, OwnerPtr<ITransactionError> error)
{
    // The error is owned here and destroyed on return, so the journal and the document are given
    // its text and type and not the object.
    if (!document || !error) return false;
    HostJournal::Get().Record("transaction-error", document, error->GetErrorText(), error->GetErrorType());
    document->RecordTransactionError(PostedTransactionError{entryPoint, error->GetErrorType(), error->GetErrorText()});
    return true;
}

class UserTransaction final : public IUserTransaction {
public:
    UserTransaction(IDocument* document, std::wstring name, bool canRollBack) : m_document(document), m_name(std::move(name))
    {
        HostJournal::Get().Record("transaction-start", m_document, m_name);
        if (!canRollBack) return;
        auto* kept = dynamic_cast<Document*>(m_document);
        // A snapshot exists only if this cast succeeded, which is what lets RollBack use a
        // static_cast.
        if (!kept) {
            m_whyNoRollBack = L"the document keeps no state to roll back to";
            return;
        }
        m_snapshot = std::make_unique<DocumentSnapshot>();
        if (!kept->TakeSnapshot(*m_snapshot, m_whyNoRollBack)) m_snapshot.reset();
    }
    ~UserTransaction() override
    {
        if (m_started) RollBack();
    }
    const std::wstring& GetName() const override { return m_name; }
    bool IsStarted() const override { return m_started; }
    bool Commit() override
    {
        if (!m_started) return false;
        m_started = false;
        m_snapshot.reset();
        HostJournal::Get().Record("transaction-commit", m_document, m_name);
        return true;
    }
    bool RollBack() override
    {
        if (!m_started) return false;
        // Cleared before restoring, so the destructor that follows an explicit RollBack does
        // nothing more.
        m_started = false;
        std::wstring why = m_whyNoRollBack;
        const bool restored = m_snapshot && static_cast<Document*>(m_document)->RestoreSnapshot(*m_snapshot, why);
        m_snapshot.reset();
        // When the caller asked for no roll-back there is neither snapshot nor reason, and the
        // journal says dropped. A reason left by the constructor or by the restore makes it a
        // failed roll-back.
        if (restored) HostJournal::Get().Record("transaction-rollback", m_document, m_name);
        else if (!why.empty()) HostJournal::Get().Record("transaction-rollback-failed", m_document, m_name + L": " + why);
        else HostJournal::Get().Record("transaction-dropped", m_document, m_name);
        return restored;
    }

private:
    IDocument* m_document;
    std::wstring m_name;
    bool m_started = true;
    std::unique_ptr<DocumentSnapshot> m_snapshot; // null: nothing to roll back to
    std::wstring m_whyNoRollBack;
};

} // namespace

OwnerPtr<ITransactionError> ITransactionError::CreateGeneralError(int type, const std::wstring& text)
{
    return OwnerPtr<ITransactionError>(new GeneralError(type, text));
}

bool UserTransactionUtils::PostTransactionError(IDocument* document, OwnerPtr<ITransactionError> error)
{
    return Post("UserTransactionUtils", document, std::move(error));
}

bool TransactionUtil::PostTransactionError(IDocument* document, OwnerPtr<ITransactionError> error)
{
    return Post("TransactionUtil", document, std::move(error));
}

OwnerPtr<IUserTransaction> IUserTransaction::Create(IDocument* document, const std::wstring& name, bool canRollBack)
{
    if (!document) return nullptr;
    return OwnerPtr<IUserTransaction>(new UserTransaction(document, name, canRollBack));
}

} // namespace vexo

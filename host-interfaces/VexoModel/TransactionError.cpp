#include "VexoModel/TransactionError.h"

#include "VexoFoundation/HostJournal.h"
#include "VexoModel/IDocument.h"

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
    if (!document || !error) return false;
    HostJournal::Get().Record("transaction-error", document, error->GetErrorText(), error->GetErrorType());
    document->RecordTransactionError(PostedTransactionError{entryPoint, error->GetErrorType(), error->GetErrorText()});
    return true;
}

class UserTransaction final : public IUserTransaction {
public:
    UserTransaction(IDocument* document, std::wstring name) : m_document(document), m_name(std::move(name))
    {
        HostJournal::Get().Record("transaction-start", m_document, m_name);
    }
    bool IsStarted() const override { return m_started; }
    bool Commit() override
    {
        if (!m_started) return false;
        m_started = false;
        HostJournal::Get().Record("transaction-commit", m_document, m_name);
        return true;
    }

private:
    IDocument* m_document;
    std::wstring m_name;
    bool m_started = true;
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

OwnerPtr<IUserTransaction> IUserTransaction::Create(IDocument* document, const std::wstring& name)
{
    if (!document) return nullptr;
    return OwnerPtr<IUserTransaction>(new UserTransaction(document, name));
}

} // namespace vexo

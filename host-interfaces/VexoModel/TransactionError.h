// Modelling errors shown to the user: a module creates one and posts it to the document it
// concerns. Both posting entry points record the error on the document, with the entry point.
#pragma once

#include "VexoFoundation/OwnerPtr.h"

#include <string>

namespace vexo {

class IDocument;

class ITransactionError {
public:
    virtual ~ITransactionError() = default;
    virtual int GetErrorType() const = 0;
    virtual const std::wstring& GetErrorText() const = 0;

    static OwnerPtr<ITransactionError> CreateGeneralError(int type, const std::wstring& text);
};

struct UserTransactionUtils {
    // False (nothing recorded) for a null document or error.
    static bool PostTransactionError(IDocument* document, OwnerPtr<ITransactionError> error);
};

struct TransactionUtil {
    static bool PostTransactionError(IDocument* document, OwnerPtr<ITransactionError> error);
};

// A named user transaction around a group of changes. With `canRollBack` the document as it
// stands at the start is kept, and a transaction dropped (or rolled back) before its commit
// puts the document back so: every element as it was, with its id, and the solids regenerated.
// Pointers to elements of the document do not survive a roll-back. A document whose elements
// cannot all be kept (a class without schema) cannot be rolled back: dropping the transaction
// then leaves the changes and records "transaction-rollback-failed" with the reason.
class IUserTransaction {
public:
    // A dropped transaction that is still started rolls back.
    virtual ~IUserTransaction() = default;
    // Null for a null document.
    static OwnerPtr<IUserTransaction> Create(IDocument* document, const std::wstring& name, bool canRollBack = true);
    virtual const std::wstring& GetName() const = 0;
    virtual bool IsStarted() const = 0;
    // Ends the transaction, keeping its changes; false when it was already ended.
    virtual bool Commit() = 0;
    // Ends the transaction, undoing its changes; false when it was already ended or cannot roll
    // back (then it is ended, and the changes stay).
    virtual bool RollBack() = 0;
};

} // namespace vexo

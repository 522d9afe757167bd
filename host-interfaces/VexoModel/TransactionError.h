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

// A user transaction around a group of changes.
class IUserTransaction {
public:
    virtual ~IUserTransaction() = default;
    // Null for a null document.
    static OwnerPtr<IUserTransaction> Create(IDocument* document, const std::wstring& name);
    virtual bool IsStarted() const = 0;
    // Ends the transaction; false when it was already ended.
    virtual bool Commit() = 0;
};

} // namespace vexo

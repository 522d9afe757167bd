// Calculators: a calculator computes one regeneration datum (its RegenDataId) from the data it
// reports as inputs. Elements' regeneration components hand them to the regenerator through a
// calculator collection.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoModel/RegenDataId.h"

#include <string>
#include <vector>

namespace vexo {

class IDocument;
class IElement;

class ICalculator {
public:
    virtual ~ICalculator() = default;
    virtual const char* ObjectKind() const { return "vexo::ICalculator"; }
    virtual void* QueryObject(const char* classType) const { return nullptr; }
    // Appends the data ids this calculator reads.
    virtual void ReportInputDataIds(std::vector<RegenDataId>& ids) const = 0;
    virtual void Execute() = 0;
    virtual std::wstring GetCalculatorName() const = 0;
    virtual IDocument* GetDocument() const = 0;
    // The datum this calculator computes.
    virtual const RegenDataId& GetRegenDataId() const = 0;
    virtual IElement* GetTargetElement() const = 0;
};

// Keeps the document and the computed data id.
class VexoCalculatorBase : public ICalculator {
public:
    VexoCalculatorBase(IDocument* document, const RegenDataId& id) : m_document(document), m_id(id) {}
    IDocument* GetDocument() const override { return m_document; }
    const RegenDataId& GetRegenDataId() const override { return m_id; }

private:
    IDocument* m_document;
    RegenDataId m_id;
};

class ICalculatorCollection {
public:
    virtual ~ICalculatorCollection() = default;
    // Takes the calculator; `context` is reserved and passed as null.
    virtual void AddCalculator(OwnerPtr<ICalculator> calculator, const void* context = nullptr) = 0;
};

} // namespace vexo

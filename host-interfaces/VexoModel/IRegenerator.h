// The regenerator of a document, its main loop. It gathers the calculators of all elements,
// orders them so that the producer of a datum runs before every calculator that reads it, and
// runs them: all of them (full), those whose inputs were marked since they last ran (partial), or
// one element's (with the producers it depends on). A dependency cycle is reported, never looped.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoModel/RegenDataId.h"

#include <string>
#include <vector>

namespace vexo {

struct RegenerationReport {
    std::vector<std::wstring> executed; // calculator names, in the order they ran
    std::vector<RegenDataId> executedIds;
    std::vector<std::wstring> errors;  // cycles, duplicate producers, undeclared data uses
};

class IRegenerator {
public:
    virtual ~IRegenerator() = default;

    // Marks a datum changed, so that its readers run on the next partial regeneration.
    virtual void MarkRegenDataId(const RegenDataId& id) = 0;
    // Records a use of a datum. During a calculator's run, a datum it neither reads nor computes
    // is an undeclared use and reported; outside a run every use is allowed.
    virtual void ValidateRegenDataUse(const RegenDataId& id, bool asOutput) const = 0;

    // Partial regeneration; false when an error was reported.
    virtual bool RegenerateDocument() = 0;
    virtual bool RegenerateAll() = 0;
    virtual bool RegenerateElement(const ElementId& id) = 0;
    virtual bool IsRegenerating() const = 0;
    virtual const RegenerationReport& GetLastReport() const = 0;
};

} // namespace vexo

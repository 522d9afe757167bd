/*
 * Makes the stair step's graphics calculator for a given document and regeneration data id.
 */
#include "FamStairStepCalculators.h"

namespace tesk {

vexo::OwnerPtr<vexo::ICalculator> CreateFamStairStepGRepCalculator(vexo::IDocument* document, const RegenDataId& id)
{
    return std::make_unique<FamStairStepGRepCalculator>(document, id);
}

} // namespace tesk

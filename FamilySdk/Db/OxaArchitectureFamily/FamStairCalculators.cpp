/*
 * Makes the stair's graphics calculator for a given document and regeneration data id.
 */
#include "FamStairCalculators.h"

namespace tesk {

vexo::OwnerPtr<vexo::ICalculator> CreateFamStairGRepCalculator(vexo::IDocument* document, const RegenDataId& id)
{
    return std::make_unique<FamStairGRepCalculator>(document, id);
}

} // namespace tesk

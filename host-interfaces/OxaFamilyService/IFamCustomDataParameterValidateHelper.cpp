/*
 * Gives the shared helper slot its single definition.
 */
#include "OxaFamilyService/IFamCustomDataParameterValidateHelper.h"

namespace tesk {

// Constant-initialised, so it is null before any dynamic initialiser runs.
IFamCustomDataParameterValidateHelper* IFamCustomDataParameterValidateHelper::m_pValidateHelper = nullptr;

} // namespace tesk

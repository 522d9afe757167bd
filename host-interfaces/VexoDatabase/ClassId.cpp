/*
 * Converts between GUID text and class ids through GuidUtils.
 */
#include "VexoDatabase/ClassId.h"

#include "VexoDevService/GuidUtils.h"

namespace vexo {

ClassId::ClassId(const wchar_t* guidText)
{
    // Null text leaves the id invalid.
    if (guidText) GuidUtils::FromString(guidText, m_guid);
}

std::wstring ClassId::ToString() const { return GuidUtils::ToString(m_guid); }

} // namespace vexo

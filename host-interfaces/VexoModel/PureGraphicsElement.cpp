/*
 * Stores the edit-mode visibility flag as 0 or 1, validating first and writing between the
 * pre-change and post-change notifications.
 */
#include "VexoModel/PureGraphicsElement.h"

#include "VexoDatabase/NdbDataChangeUtils.h"

namespace vexo {

void PureGraphicsElement::SetIsVisibleInEditModeViews(bool visible)
{
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    m_isVisibleInEditModeViews = visible ? 1 : 0;
    NdbDataChangeUtils::NotifyElementPostChange(this);
}

} // namespace vexo

/*
 * Decides element by element what a profile edit view shows, by asking each element which kinds it
 * can be viewed as and stopping at the first kind that matches. The answer depends on the element
 * alone; the enabled flag is merely stored and handed back.
 */
#include "ProfileEditModeNewViewGRepFilter.h"

#include "VexoDevService/DebugMessageMgr.h"
#include "VexoModel/ElementShapeHandle.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IModelLine.h"
#include "VexoModel/IReferencePlane.h"
#include "VexoModel/ModelLineProfileCurveCellUtil.h"
#include "VexoModel/PureGraphicsElement.h"

namespace vexo {

namespace {

// Relies on QueryObject answering for exactly the class type it is given, which is what makes the
// static_cast valid; null means the element is not of that kind.
template <typename T>
const T* As(const IElement* element)
{
    return static_cast<const T*>(element->QueryObject(T::ClassType()));
}

} // namespace

ProfileEditModeNewViewGRepFilter::ProfileEditModeNewViewGRepFilter() : NdbObjectSchematic() { InitializeObject(); }

// Goes through the protected setter generated for the property; EnableFilter later changes the
// same flag.
void ProfileEditModeNewViewGRepFilter::InitializeObject() { SetIsFilterEnabled__(1); }

const std::wstring& ProfileEditModeNewViewGRepFilter::GetUniqueName() const
{
    static const std::wstring s_uniqueName = L"ProfileEditModeNewViewGRepFilter";
    return s_uniqueName;
}

bool ProfileEditModeNewViewGRepFilter::IsElementVisible(const IModelView* view, const IElement* element) const
{
    if (!element) {
        VEXO_DEBUG_WARN(L"pElement为空");
        return false;
    }
    if (As<IReferencePlane>(element)) return true;
    // A generic element is settled here and never reaches the checks below: it shows only if its
    // external object is a model line and the element also has a profile curve cell. Any other
    // generic element is hidden.
    if (const IGenericElement* generic = As<IGenericElement>(element)) {
        const IExternalObject* external = generic->GetExternalObject();
        return external && QueryAs<IModelLine>(external) &&
               ModelLineProfileCurveCellUtil::GetModelLineProfileCurveCell(element) != nullptr;
    }
    if (As<ElementShapeHandle>(element)) return true;
    // Pure graphics elements decide for themselves through their edit-mode flag. Whatever matched
    // no kind at all falls through to hidden.
    if (As<PureGraphicsElement>(element)) return element->GetBasicInformation()->IsVisibleInEditModeViews();
    return false;
}

} // namespace vexo

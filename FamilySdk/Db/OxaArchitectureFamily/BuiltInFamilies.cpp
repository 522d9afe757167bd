/*
 * Fills a family manager with named types and builds two complete family documents. The type
 * methods are small tables of values that AddTypeWithValues applies to the manager's current type.
 * The document methods share one course: check the name, create the document, change it inside a
 * user transaction, check what came out, then save and close it through SaveAndClose. A document
 * can be told from a failure only by its returned path, so an early exit gives an empty one.
 */
#include "BuiltInFamilies.h"

#include "FamTemplateSteps.h"
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/FilePath.h"
#include "VexoDevService/LogManager.h"
#include "VexoFoundation/Constants.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentManager.h"
#include "VexoModel/TransactionError.h"

#include <initializer_list>

namespace tesk {

namespace {

using Steps = FamTemplateSteps;

// One value of a new family type.
struct TypeValue {
    // The address of the accessor, not its result: the definition is asked for only when the row
    // is applied.
    Steps::BuiltInAccessor parameter;
    bool isInt;
    // Integers travel as doubles too, so that one table can hold both kinds; isInt decides which
    // setter gets the value.
    double value;
    const wchar_t* missing;
    bool byName = false; // found by the built-in definition's name rather than its identity
};

// The new type is still current on return, so a caller that wants another one current must select
// it afterwards.
void AddTypeWithValues(IFamilyManager* manager, const wchar_t* noManager, const std::wstring& typeName,
                       std::initializer_list<TypeValue> values)
{
    if (!manager) {
        VEXO_DEBUG_WARN(noManager);
        return;
    }
    manager->AddFamilyType(typeName);
    // The setters below take no type and write to the current one, so this has to come first.
    // Without it the 610 of a new window type would land in whichever type was current before.
    manager->SetCurrentFamilyTypeByName(typeName);
    for (const TypeValue& v : values) {
        // The accessor gives the built-in definition; the manager must give the family's own one,
        // since the setters work on that.
        IFamilyParameterDefinition* definition = v.byName
                                                     ? manager->GetFamilyParameterDefinitionByName(v.parameter()->GetName())
                                                     : manager->GetFamilyParameterDefinition(v.parameter()->GetUid());
        if (!definition) {
            // For example, a beam family without the height parameter keeps its new width but gets
            // neither face tag.
            VEXO_DEBUG_WARN(v.missing);
            return;
        }
        // The cast drops any fraction; the integer rows here hold 4, 6, 1.0 and 0.0, which come
        // through exactly.
        if (v.isInt) manager->SetIntValue(definition, static_cast<int>(v.value));
        else manager->SetDoubleValue(definition, v.value);
    }
}

// Shared by the interior and exterior face tag rows of the beam and wall tables.
const wchar_t* const kNoWallTag = L"无法获得墙Tag参数";

// The name becomes a file name in the logs folder and nothing else.
bool IsBuiltInFamilyName(const std::wstring& name)
{
    // The two dots are searched for anywhere in the text, so "Type..A" is refused as well, while
    // "Type.A" passes.
    if (name.empty() || name.find_first_of(L"/\\") != std::wstring::npos || name.find(L"..") != std::wstring::npos) {
        VEXO_DEBUG_WARN(L"内置族名称无效");
        return false;
    }
    return true;
}

// The suffix is joined on as it comes, with no dot put between it and the name.
std::wstring GetBuiltInFamilyFilePath(const std::wstring& name)
{
    const std::wstring suffix = vexo::IDocumentManager::Get()->GetFamilyDocumentFileSuffix();
    return vexo::FilePath::Combine(vexo::LogManager::Get()->GetLogsFolder(), name + suffix);
}

// The last step of both documents: saved under the name, then closed; left open when the save fails.
std::wstring SaveAndClose(vexo::IDocument* document, const std::wstring& name)
{
    // The path is worked out once, so the one returned is exactly the one written.
    const std::wstring path = GetBuiltInFamilyFilePath(name);
    vexo::DocumentSaveResult result;
    document->SaveAs(path, false, result);
    if (result.code != 0) {
        VEXO_DEBUG_WARN(L"Save family failed! ");
        return {};
    }
    // Both callers return straight after this and do not touch the document again, which must stay
    // so once it is closed.
    vexo::DocumentManager::Get()->CloseDocument(document->GetRuntimeId());
    return path;
}

// Elements of other kinds drop out at the query. An extrusion counts only if it is solid and its
// body exists, so a void or an extrusion without geometry does not make the answer true.
bool HasSolidWithBody(const vexo::IDocument* document)
{
    for (vexo::IElement* e : document->GetAllElements())
        if (const auto* extrusion = vexo::QueryAs<IFamilyExtrusion>(e->AsNdbObject());
            extrusion && !extrusion->IsVoid() && extrusion->GetBody())
            return true;
    return false;
}

} // namespace

// The class has no data, so assigning only returns the object. Declaring the move assignment also
// deletes the implicit copy constructor: objects can be created and assigned, but not copied.
BuiltInFamilies& BuiltInFamilies::operator=(const BuiltInFamilies&) { return *this; }
BuiltInFamilies& BuiltInFamilies::operator=(BuiltInFamilies&&) { return *this; }

void BuiltInFamilies::AddBeamType(IFamilyManager* familyManager, const std::wstring& typeName, double width, double height)
{
    // The sizes stand before the tags, so a family without face tags still gets its dimensions.
    AddTypeWithValues(familyManager, L"pFamilyManager为空", typeName,
                      {{&GetParamDef_RectSectionWidthBuiltInParameter, false, width, L"pWidth为空"},
                       {&GetParamDef_RectSectionHeightBuiltInParameter, false, height, L"pHeight为空"},
                       {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, true, 4, kNoWallTag},
                       {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, true, 6, kNoWallTag}});
}

void BuiltInFamilies::AddWallType(IFamilyManager* familyManager, const std::wstring& typeName, double thickness)
{
    // The comparison is with the translated text, so the caller must pass the name translated in
    // the same way; the untranslated key matches only where the translation equals it.
    const bool brick = typeName == Steps::Translate(L"BrickWall-200mm");
    AddTypeWithValues(familyManager, L"无法获得FamilyManager", typeName,
                      {{&GetParamDef_WallThicknessBuiltInParameter, false, thickness, L"无法获得墙厚度参数"},
                       {&GetParamDef_InteriorFaceNodeTagBuiltInParameter, true, 4, kNoWallTag},
                       {&GetParamDef_ExteriorFaceNodeTagBuiltInParameter, true, 6, kNoWallTag},
                       {&GetParamDef_WallStructureTypeBuiltInParameter, true, brick ? 1.0 : 0.0, L"没有墙的结构类型参数", true}});
}

void BuiltInFamilies::AddWindowOrDoorType(IFamilyManager* familyManager, const std::wstring& typeName, double width,
                                          double height)
{
    AddTypeWithValues(familyManager, L"无法获得FamilyManager", typeName,
                      {{&GetParamDef_DoorOrWindowWidthBuiltInParameter, false, width, L"无法获得宽度参数"},
                       {&GetParamDef_DoorOrWindowHeightBuiltInParameter, false, height, L"无法获得高度参数"}});
}

std::wstring BuiltInFamilies::CreateBuiltInProfileFamilyDocument(const std::wstring& name)
{
    if (!IsBuiltInFamilyName(name)) return {};
    vexo::IDocument* document = FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_PROFILE,
                                                                    Steps::Translate(L"系统内置轮廓族"), vexo::SST_None);
    if (!document) {
        VEXO_DEBUG_WARN(L"内置轮廓族创建失败");
        return {};
    }
    // The transaction is opened before the template is applied, and each failure below returns
    // without reaching Commit.
    auto transaction = vexo::IUserTransaction::Create(document, Steps::Translate(L"初始化轮廓族相关数据"), true);
    if (!transaction) {
        VEXO_DEBUG_WARN(L"ut为空");
        return {};
    }
    FamTemplateUtility::InitProfileFamilyDocument(document, false);
    const std::vector<vexo::IElement*> sketches = vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
        document, vexo::BuiltInCategoryUniIdentities::BICU_SKETCH, true);
    // With no sketch there is nowhere to draw, and with two it would be unclear which one takes
    // the circle, so exactly one is accepted.
    if (sketches.size() != 1) {
        VEXO_DEBUG_WARN(L"无法获取Sketch");
        return {};
    }
    auto* generic = vexo::QueryAs<vexo::IGenericElement>(sketches[0]->AsNdbObject());
    if (!generic) {
        VEXO_DEBUG_WARN(L"pGenericElement为空");
        return {};
    }
    vexo::IExternalObject* external = generic->GetExternalObject();
    // A missing external object and one of another kind both end as null here and share the
    // warning below.
    auto* sketch = external ? vexo::QueryAs<FamilySketch2D>(external) : nullptr;
    if (!sketch) {
        VEXO_DEBUG_WARN(L"pSketch为空");
        return {};
    }
    // The arc runs from angle 0 to a full turn, so with centre zero and radius 100 it starts and
    // ends at (100, 0, 0).
    if (!IFamily2DSketchArc::Create(document, sketch->GetElementId(), sketch->GetSketchPlaneId(), vexo::Vector3d::Zero,
                                    vexo::Vector3d::UnitX, vexo::Vector3d::UnitY, 100, 0, vexo::Constants::MATH_2PI, true)) {
        VEXO_DEBUG_WARN(L"轮廓线创建失败");
        return {};
    }
    // Committed before saving, so that the circle is part of what SaveAs writes.
    transaction->Commit();
    return SaveAndClose(document, name);
}

std::wstring BuiltInFamilies::CreateBuiltInWindowFamilyDocument(const std::wstring& name)
{
    if (!IsBuiltInFamilyName(name)) return {};
    vexo::IDocument* document =
        FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, name, vexo::SST_None);
    if (!document) {
        VEXO_DEBUG_WARN(L"文档为空");
        return {};
    }
    FamilyManager* manager = FamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"无法获得FamilyManager");
        return {};
    }
    {
        // The enclosing braces end this transaction object before the second one is created, so
        // the two do not overlap.
        auto transaction = vexo::IUserTransaction::Create(document, Steps::Translate(L"String_Set_Family_Category_Window"), true);
        if (!transaction) {
            VEXO_DEBUG_WARN(L"ut为空");
            return {};
        }
        // Nothing below adds the width and height parameters, so they have to be present after
        // this call for the added types to get their sizes.
        FamTemplateUtility::InitWindowFamilyDocument(document, false);
        FamTemplateUtility::AddBuiltInParameterDefination(document, vexo::NewOwnerPtr<vexo::ParameterValueDouble>(80.0),
                                                          GetParamDef_DoorOrWindowFrameThicknessBuiltInParameter()->GetUid(),
                                                          false, false, L"", vexo::PPT_Value, FPT_Length);
        // The type that is current after the template has run is renamed, not added. No sizes are
        // set on it, so those in its name rest on the template's defaults.
        const std::wstring defaultType = Steps::Translate(L"Window-1000×1500mm");
        manager->RenameFamilyType(manager->GetCurrentFamilyType(), defaultType);
        AddWindowOrDoorType(manager, Steps::Translate(L"Window-0610×1220mm"), 610, 1220);
        AddWindowOrDoorType(manager, Steps::Translate(L"Window-0915×1830mm"), 915, 1830);
        // Each added type made itself current. Going back here means that the body below is built,
        // and the document saved, with the default type selected.
        manager->SetCurrentFamilyTypeByName(defaultType);
        transaction->Commit();
    }
    {
        auto transaction = vexo::IUserTransaction::Create(document, Steps::Translate(L"创建默认窗户"), true);
        if (!transaction) {
            VEXO_DEBUG_WARN(L"ut为空! ");
            return {};
        }
        FamTemplateUtility::CreateBuiltInWindowBody(document);
        transaction->Commit();
    }
    // A window without its frame is no window to offer.
    if (!HasSolidWithBody(document)) {
        // Both transactions are already committed at this point; only the saving and closing are
        // withheld.
        VEXO_DEBUG_WARN(L"创建默认窗户失败");
        return {};
    }
    return SaveAndClose(document, name);
}

} // namespace tesk

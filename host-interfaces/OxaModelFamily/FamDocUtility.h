// Making family documents with the content every new family document has:
//  - the family element and its first family type (tesk::FamilyDocumentUtils), the family's category;
//  - the type parameters CoordinateSystem (an empty curve-by-points value) and
//    InstancePlacementType (the integer 0);
//  - three default reference planes, each named through the translator (domain
//    "OxaArchitectureFamily") and carrying the default flag: "左右中心", the plane x = 0 (project
//    reference type 4, axes +Y and +Z); "前后中心", y = 0 (type 3, axes +X and +Z); "上下中心",
//    the level plane z = 0 (type 5, axes +X and +Y);
//  - the built-in views "BMVI_Front" (work plane "前后中心", axes +X and +Z), "BMVI_Left"
//    ("左右中心", +Y and +Z) and "BMVI_BaseLevel" ("上下中心", +X and +Y);
//  - the sketch edit mode (tesk::FamilySketchEditModeBehavior).
// A part the host could not make is missing from the document (fault injection:
// "default-reference-plane" and "default-model-view" drop the n-th plane or view).
#pragma once

#include "VexoFoundation/UniIdentity.h"
#include "VexoModel/Document.h"
#include "VexoModel/SectionShapeType.h"

#include <functional>
#include <string>

namespace tesk {

struct FamDocUtility {
    // The translation domain of the default planes' names.
    static constexpr const char* NameDomain = "OxaArchitectureFamily";

    // A new family document of `category` with the default content, its family element named
    // `name`, owned by the caller. Null when the family itself cannot be made.
    static vexo::OwnerPtr<vexo::Document> CreateFamilyDocument(const vexo::UniIdentity& category, const std::wstring& name);
    // The same document opened in the document manager, which owns it (close it there). The
    // section shape type is not kept.
    static vexo::IDocument* CreateFamilyDocument(const vexo::UniIdentity& category, const std::wstring& name,
                                                 vexo::EnSectionShapeType sectionShapeType);
    // Gives a family document that has its family element (FamilyDocumentUtils) the rest of the
    // default content. False for a document without family manager, or when a part could not be
    // made (the parts made stay).
    static bool AddDefaultContent(vexo::IDocument* document);

    // Test seam (vexo::testing::ExtendNewFamilyDocuments): every family document made from now on
    // is passed to `extend` after its default content; an empty function ends it.
    static void SetNewDocumentExtension(std::function<void(vexo::IDocument*)> extend);
};

} // namespace tesk

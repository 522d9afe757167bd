// Family documents for the template tests: a new family document with its default content, the
// toolkit's private operations reached through its test peer, and readers of what a template
// left in the document (parameters, planes, dimensions and their constraints).
#pragma once

#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "Testing/HostTesting.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/ReferencePlane.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tesk {

// The toolkit's private operations, as the tests call them.
class FamTemplateUtilityTestPeer {
public:
// The wrappers pass their arguments on unchanged and return exactly what the private operation
// returns, references included, because of decltype(auto). A braced list cannot be deduced by
// A&&..., so a caller must name the type of such an argument. The macro is undefined after the
// list to keep it out of the files that include this header.
#define OXA_FORWARD(Name) \
    template <typename... A>  \
    static decltype(auto) Name(A&&... a) { return FamTemplateUtility::Name(std::forward<A>(a)...); }
    OXA_FORWARD(CreateParameterDefination)
    OXA_FORWARD(SetFamParameterType)
    OXA_FORWARD(GetDoubleValueFromParameter)
    OXA_FORWARD(createDistanceConstraint)
    OXA_FORWARD(CreateAndAddDistanceConstraint)
    OXA_FORWARD(createAngleConstraint)
    OXA_FORWARD(createEqualConstraint)
    OXA_FORWARD(CreateAndAddCollineationConstraint)
    OXA_FORWARD(CreateAndAddPtOnCurveConstraint)
    OXA_FORWARD(CreateAndAddRectangle)
    OXA_FORWARD(GetReferencePlane)
    OXA_FORWARD(GetModelViewCoordinate3d)
    OXA_FORWARD(CreateFamSketchAndSketchPlaneBasedOnModelView)
    OXA_FORWARD(SolveSketchOrDocument)
    OXA_FORWARD(AddDoorParameterDefination)
    OXA_FORWARD(AddWindowParameterDefination)
    OXA_FORWARD(AddRectangleColumnParamterDefination)
#undef OXA_FORWARD
};

// Declared by no header of the module (its source is its only user).
IFamily2DSketchLine* CreateFamSketchLine(vexo::IDocument* document, const IFamilySketchPlane* sketchPlane,
                                         const FamilySketch2D* sketch, const vexo::Vector3d& start,
                                         const vexo::Vector3d& end, bool perpendicular, bool join,
                                         const vexo::ElementId& previousLineId);

} // namespace tesk

namespace templatetest {

using Peer = tesk::FamTemplateUtilityTestPeer;
using BuiltIn = const vexo::IParameterDefinition* (*)();

// What a template left in a document, counted.
struct Footprint {
    std::size_t parameters = 0;
    std::size_t planes = 0;
    std::size_t constraints = 0; // dimensions included
    std::size_t sketches = 0;
    // Stays -1 when reading the placement writes no value, so that state differs from a placement
    // of 0.
    int placement = -1;
    // Memberwise comparison: a counter added here joins it by itself, but operator<< has to be
    // extended by hand or a mismatch in the new counter would not be printed.
    bool operator==(const Footprint&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and prints the counts when two footprints
// differ, instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Footprint& f)
{
    return out << "{parameters " << f.parameters << ", planes " << f.planes << ", constraints " << f.constraints
               << ", sketches " << f.sketches << ", placement " << f.placement << "}";
}

// A dimension and the constraint it shows, as a template leaves them.
struct Dimensioned {
    tesk::FamilyMultiDistanceDimension* dimension = nullptr;
    // Null when the dimension's constraint id leads to no dimension constraint, for example after
    // the creation of the constraint was refused.
    tesk::IFamilyDimensionConstraint* constraint = nullptr;
};

class TemplateTest : public vexo::testing::HostTest {
protected:
    // A door document is the default; a fixture for another category calls NewDocument again after
    // this, as WallFamily does.
    void SetUp() override
    {
        HostTest::SetUp();
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR);
    }
    // Assigning doc destroys the previous document, so element pointers taken from it must not be
    // used afterwards, and fm has to be fetched anew. A failed ASSERT here ends this function
    // only; the calling test goes on.
    void NewDocument(const vexo::UniIdentity& category)
    {
        doc = tesk::FamDocUtility::CreateFamilyDocument(category, L"Test family");
        ASSERT_NE(doc, nullptr);
        fm = tesk::IFamilyManager::Get(doc.get());
        ASSERT_NE(fm, nullptr);
    }

    // Null when the document has no parameter with that uid. The accessor is called here and not
    // when a table is built, so a table at namespace scope needs only its address.
    tesk::IFamilyParameterDefinition* Definition(BuiltIn parameter) const
    {
        return fm->GetFamilyParameterDefinition(parameter()->GetUid());
    }
    double Number(BuiltIn parameter) const
    {
        // The result of GetDoubleValue is dropped: a value that was not written shows as -99999
        // and cannot be mistaken for a stored 0.
        double v = -99999.0;
        fm->GetDoubleValue(Definition(parameter), v);
        return v;
    }
    // Changes the stored value alone; the tests solve and then regenerate before they look at the
    // solid.
    bool Set(BuiltIn parameter, double value) { return fm->SetDoubleValue(Definition(parameter), value); }
    // A row as a template passes it: a double value, type, no formula, process type 3, length.
    bool Row(BuiltIn parameter, double value, bool isInstance = false, const std::wstring& formula = L"")
    {
        // The flag after isInstance is derived from the text, so a row is marked as having a
        // formula exactly when formula is not empty.
        return tesk::FamTemplateUtility::AddBuiltInParameterDefination(
            doc.get(), vexo::NewOwnerPtr<vexo::ParameterValueDouble>(value), parameter()->GetUid(), isInstance,
            !formula.empty(), formula, vexo::PPT_Value, tesk::FPT_Length);
    }

    std::vector<vexo::IReferencePlane*> Planes() const
    {
        std::vector<vexo::IReferencePlane*> out;
        // An element of the category that is no plane gives a null entry, which is kept: the size
        // counts it, and callers have to test the pointer.
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
            out.push_back(vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject()));
        return out;
    }
    vexo::IReferencePlane* Plane(const std::wstring& name) const
    {
        // The first plane of that name wins; nothing here checks that names are unique.
        for (vexo::IReferencePlane* p : Planes())
            if (p && p->GetBasicInformation()->GetName() == name) return p;
        return nullptr;
    }
    vexo::ReferencePlane* DefaultPlane(vexo::ProjectReferenceTypeOfReferencePlane type) const
    {
        // Flag and type must both match: a plane whose default flag was cleared is not found here
        // although its type is unchanged.
        for (vexo::IReferencePlane* p : Planes())
            if (p && p->IsDefaultReferencePlane() && p->GetProjectReferenceType() == type)
                return vexo::QueryAs<vexo::ReferencePlane>(p->GetElement()->AsNdbObject());
        return nullptr;
    }
    // A plane x = `x` of the document, not a default one.
    vexo::IReferencePlane* PlaneX(double x, const std::wstring& name)
    {
        // The line runs along +y and the plane also contains z; y × z gives the normal +x, so the
        // plane's position along its normal is x itself.
        vexo::IReferencePlane* p = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {x, -500, 0}, {x, 500, 0}, vexo::Vector3d::UnitZ);
        EXPECT_NE(p, nullptr);
        if (p) p->GetBasicInformation()->SetName(name);
        return p;
    }

    // Every dimension of the document with the constraint it shows, in creation order.
    std::vector<Dimensioned> Dimensions() const
    {
        std::vector<Dimensioned> out;
        // The category holds the constraints as well as the dimensions that show them. The cast to
        // a dimension drops the constraints, and a dimension then leads to its own through
        // GetConstraintId().
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true))
            if (auto* d = vexo::DocUtil::GetExternalObject<tesk::FamilyMultiDistanceDimension>(doc.get(), e->GetElementId()))
                out.push_back({d, vexo::DocUtil::GetExternalObject<tesk::IFamilyDimensionConstraint>(doc.get(), d->GetConstraintId())});
        return out;
    }
    std::size_t Count(const vexo::UniIdentity& category) const
    {
        return vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc.get(), category, true).size();
    }
    Footprint Print() const
    {
        Footprint f;
        f.parameters = fm->GetFamilyParameterDefinitions().size();
        f.planes = Count(vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE);
        // A finished dimension adds two here, itself and its constraint.
        f.constraints = Count(vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT);
        f.sketches = Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH);
        fm->GetIntValue(Definition(&GetParamDef_InstancePlacementTypeBuiltInParamter), f.placement);
        return f;
    }
    std::size_t ConstraintCount() const
    {
        return vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(doc.get(),
                                                                       vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true)
            .size();
    }
    // The names of the planes the references name, in order.
    std::vector<std::wstring> ReferenceNames(const std::vector<const vexo::IGraphicsNodeReference*>& references) const
    {
        std::vector<std::wstring> out;
        for (const vexo::IGraphicsNodeReference* r : references) {
            const vexo::IElement* e = doc->GetElement(r->GetElementId());
            // An id the document does not know becomes "?", so the names keep the number and order
            // of the references.
            out.push_back(e ? e->GetBasicInformation()->GetName() : L"?");
        }
        return out;
    }

    vexo::OwnerPtr<vexo::Document> doc;
    // Belongs to doc: whoever replaces doc must fetch this again before the next read.
    tesk::IFamilyManager* fm = nullptr;
};

// Tests compare the whole list in order, so a test with several cases resets the host between them
// to see the messages of one case alone.
inline std::vector<std::wstring> Warnings() { return vexo::testing::WarningMessages(); }

} // namespace templatetest

// Family documents for the MEP fitting tests: a new family document with its default content,
// the templates' private members through their access struct, and readers of what a fitting
// left in the document: its own parameters in order, its planes and reference lines, its
// constraints by kind and the solves the host ran.
#pragma once

#include "FamMEPTemplates.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/FamilyReferenceLine.h"
#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/StringUtil.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoGraphicsNode/IGraphicsArc.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/OxaModelViewUtil.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace meptest {

using Access = tesk::FamMEPTemplatesTestAccess;
using vexo::Vector3d;
constexpr double kPi = 3.14159265358979323846;
// Absolute tolerance in model units, used by Near unless a test asks for a tighter one.
constexpr double kTol = 1e-6;

// A family parameter as a fitting leaves it.
struct Row {
    // The fields are filled by position in Length and in Rows(), so their order must not change
    // without changing both.
    std::wstring name;
    double value = 0.0;
    std::wstring formula;
    // The elbow's expected rows have 3 here for plain values and 4 for the row with a formula.
    int processType = 0;
    int parameterType = 0;
    bool isInstance = true;
    // The value gets an absolute margin of 1e-9, because a formula such as 450 tan(22.5 degrees)
    // may differ in its last bits from the same expression in C++. All other fields must match
    // exactly, and a NaN value equals nothing, not even itself.
    bool operator==(const Row& o) const
    {
        return name == o.name && std::fabs(value - o.value) < 1e-9 && formula == o.formula && processType == o.processType &&
               parameterType == o.parameterType && isInstance == o.isInstance;
    }
};
// GoogleTest finds this printer by the namespace of Row, so it must stay in meptest. The stream's
// default precision shows six digits, so two values can differ and still print alike.
inline std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << "{" << vexo::StringUtil::ToString(r.name) << " = " << r.value << " '" << vexo::StringUtil::ToString(r.formula)
               << "' process " << r.processType << " type " << r.parameterType << (r.isInstance ? " instance" : " type") << "}";
}
// A length row without formula, as every fitting makes them.
inline Row Length(const std::wstring& name, double value) { return {name, value, L"", 3, 2, true}; }

// How many of each a fitting made.
struct Counts {
    std::size_t planes = 0;      // besides the three default planes
    std::size_t lines = 0;
    std::size_t liesOn = 0;
    std::size_t coincident = 0;
    std::size_t distances = 0;
    std::size_t ratios = 0;
    std::size_t angles = 0;
    std::size_t dimensions = 0;
    // Compares member by member, so a new count joins the comparison by itself but has to be added
    // to the printer and to Count() by hand.
    bool operator==(const Counts&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Counts& c)
{
    return out << "{planes " << c.planes << ", lines " << c.lines << ", lies-on " << c.liesOn << ", coincident " << c.coincident
               << ", distances " << c.distances << ", ratios " << c.ratios << ", angles " << c.angles << ", dimensions "
               << c.dimensions << "}";
}

// A constraint as a fitting ties it: its kind, the elements it references with the part of
// each (0 whole, 1 start, 2 end, 3 centre) and its driving parameter's name.
struct Tie {
    tesk::FamilyConstraintType type;
    // Runs parallel to parts: parts[i] tells which part of ids[i] is tied.
    std::vector<vexo::ElementId> ids;
    std::vector<int> parts;
    std::wstring driver;
    // Vectors compare in order, so the same two elements referenced the other way round make a
    // different tie.
    bool operator==(const Tie&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Tie& t)
{
    out << "{type " << t.type << ", ids";
    for (const vexo::ElementId& id : t.ids) out << " " << id.AsInt64();
    out << ", parts";
    for (int p : t.parts) out << " " << p;
    return out << ", driver '" << vexo::StringUtil::ToString(t.driver) << "'}";
}

// Covers the host, not one document, so a test that makes several documents has to reset the host
// between them to see the messages of one.
inline std::vector<std::wstring> Warnings() { return vexo::testing::WarningMessages(); }

// Two points equal within `tolerance` in every coordinate, both shown when not.
inline ::testing::AssertionResult Near(const Vector3d& actual, const Vector3d& expected, double tolerance = kTol)
{
    // The result is returned rather than asserted, so the caller's EXPECT_TRUE reports its own
    // line together with both points.
    if (actual.IsAlmostEqualTo(expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.X() << ", " << actual.Y() << ", " << actual.Z() << ") is not ("
                                         << expected.X() << ", " << expected.Y() << ", " << expected.Z() << ")";
}

// The element ids a constraint references, in order.
inline std::vector<vexo::ElementId> ReferencedIds(const tesk::IFamilyConstraint* c)
{
    std::vector<vexo::ElementId> out;
    for (const vexo::IGraphicsNodeReference* r : c->GetReferences()) out.push_back(r->GetElementId());
    return out;
}

// Holds one family document and its manager. The readers query the document on every call and
// store nothing, so they show the state after the latest change or solve. The pointers they return
// are not owned by the test.
class MepTest : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the document is created in the host it prepares.
        HostTest::SetUp();
        NewDocument();
    }
    // Replaces the current document and must renew fm with it, or fm would still belong to the
    // previous one. A test can call this again to start from default content; lines, planes or
    // constraints fetched before then belong to the old document.
    void NewDocument()
    {
        doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_NEBRIX_FAMILY, L"fitting");
        // Stops before the manager is asked for a document that does not exist. During SetUp such
        // a fatal failure keeps GoogleTest from running the test body; when called from a body, it
        // ends this method only.
        ASSERT_NE(doc, nullptr);
        fm = tesk::IFamilyManager::Get(doc.get());
        ASSERT_NE(fm, nullptr);
    }
    // Source texts to translations, in the module's domain.
    static void Translate(const std::vector<std::pair<std::wstring, std::wstring>>& table)
    {
        // A name is looked up when the fitting creates its element, so the table must be filled
        // before the template runs.
        for (const auto& [key, text] : table) vexo::TranslatorManager::Get()->AddTranslation("OxaArchitectureFamily", key, text);
    }

    // The parameters the fitting made (those of no built-in identity), in creation order.
    std::vector<tesk::IFamilyParameterDefinition*> Own() const
    {
        // Built-in parameters carry a valid uid and are left out, which lets a test list a
        // fitting's rows without knowing the default content.
        std::vector<tesk::IFamilyParameterDefinition*> out;
        for (tesk::IFamilyParameterDefinition* d : fm->GetFamilyParameterDefinitions())
            if (!d->GetUid().IsValid()) out.push_back(d);
        return out;
    }
    std::vector<Row> Rows() const
    {
        std::vector<Row> out;
        // The value comes from the manager and everything else from the definition, in the field
        // order of Row.
        for (const tesk::IFamilyParameterDefinition* d : Own())
            out.push_back({d->GetBasicInformation()->GetName(), fm->GetDoubleValue(d), d->GetFormula(), d->GetProcessType(),
                           d->GetParameterType(), d->IsInstance()});
        return out;
    }
    // Searches all parameters, built-in ones included, by the name they have in the document,
    // which is the translated one when a translation was set.
    tesk::IFamilyParameterDefinition* Parameter(const std::wstring& name) const
    {
        return fm->GetFamilyParameterDefinitionByName(name);
    }
    // Stores the value and starts no solve itself, so a test that wants to see moved geometry
    // calls Solve() next.
    bool Set(const std::wstring& name, double value) { return fm->SetDoubleValue(Parameter(name), value); }
    tesk::EnOXASolveResult Solve() { return tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr); }
    std::wstring ComponentName() const { return fm->GetCategoryInfo()->GetComponentName(); }

    // The planes that are no default planes, in creation order.
    std::vector<vexo::IReferencePlane*> OwnPlanes() const
    {
        std::vector<vexo::IReferencePlane*> out;
        // The category query yields general elements; those that are not reference planes give
        // null and are skipped, as are the default planes.
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
            if (auto* p = vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject()); p && !p->IsDefaultReferencePlane()) out.push_back(p);
        return out;
    }
    // Gives the first default plane of the wanted type, or null when there is none; the tests here
    // use the result without checking it.
    vexo::IReferencePlane* DefaultPlane(vexo::ProjectReferenceTypeOfReferencePlane type) const
    {
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
            if (auto* p = vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject()); p && p->IsDefaultReferencePlane() &&
                                                                               p->GetProjectReferenceType() == type)
                return p;
        return nullptr;
    }
    // Where a plane stands along its normal.
    static double Along(const vexo::IReferencePlane* p) { return p->GetOrigin().Dot(p->GetNormal()); }

    // The reference lines, in creation order.
    std::vector<tesk::FamilyReferenceLine*> Lines() const
    {
        std::vector<tesk::FamilyReferenceLine*> out;
        // A reference line is an external object attached to an element, so it is fetched by the
        // element's id instead of by a query on the element's own object, as for planes.
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_LINE, true))
            if (auto* l = vexo::DocUtil::GetExternalObject<tesk::FamilyReferenceLine>(doc.get(), e->GetElementId())) out.push_back(l);
        return out;
    }
    // Works for arcs as well as straight lines, since both ends come from the general curve.
    static Vector3d Start(const tesk::IFamilyReferenceLine* l) { return l->GetGeometryCurve()->GetStartPoint(); }
    static Vector3d End(const tesk::IFamilyReferenceLine* l) { return l->GetGeometryCurve()->GetEndPoint(); }

    std::vector<tesk::IFamilyConstraint*> Constraints() const
    {
        std::vector<tesk::IFamilyConstraint*> out;
        // Constraints and multi-distance dimensions are stored under the same category, and the
        // type asked for here tells them apart. DimensionList() runs the same query for the other
        // type.
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true))
            if (auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), e->GetElementId())) out.push_back(c);
        return out;
    }
    // Keeps creation order, so index 0 is the first constraint made of that kind.
    std::vector<tesk::IFamilyConstraint*> ConstraintsOf(tesk::FamilyConstraintType type) const
    {
        std::vector<tesk::IFamilyConstraint*> out;
        for (tesk::IFamilyConstraint* c : Constraints())
            if (c->GetConstraintType() == type) out.push_back(c);
        return out;
    }
    std::vector<tesk::FamilyMultiDistanceDimension*> DimensionList() const
    {
        std::vector<tesk::FamilyMultiDistanceDimension*> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true))
            if (auto* d = vexo::DocUtil::GetExternalObject<tesk::FamilyMultiDistanceDimension>(doc.get(), e->GetElementId()))
                out.push_back(d);
        return out;
    }
    Counts Count() const
    {
        // Other kinds of constraint are not counted here, though they do appear in Ties().
        Counts c;
        c.planes = OwnPlanes().size();
        c.lines = Lines().size();
        c.liesOn = ConstraintsOf(tesk::FCT_LiesOn).size();
        c.coincident = ConstraintsOf(tesk::FCT_CoincidentPoints).size();
        c.distances = ConstraintsOf(tesk::FCT_Distance).size();
        c.ratios = ConstraintsOf(tesk::FCT_DistanceRatio).size();
        c.angles = ConstraintsOf(tesk::FCT_Angle).size();
        c.dimensions = DimensionList().size();
        return c;
    }
    // The driving parameter's name of a dimension constraint; empty when undriven.
    std::wstring Driver(const tesk::IFamilyConstraint* c) const
    {
        // Coincidences and lies-on ties have no measure to drive, so the cast gives null and the
        // name stays empty. The same happens when the driving id leads to no element, as for the
        // transition's fixed 3000.
        const auto* d = dynamic_cast<const tesk::IFamilyDimensionConstraint*>(c);
        const vexo::IElement* e = d ? doc->GetElement(d->GetDrivingParameterId()) : nullptr;
        return e ? e->GetBasicInformation()->GetName() : L"";
    }
    // Every constraint, in creation order.
    std::vector<Tie> Ties() const
    {
        std::vector<Tie> out;
        for (const tesk::IFamilyConstraint* c : Constraints()) {
            Tie t{c->GetConstraintType(), {}, {}, Driver(c)};
            // Id and part are added in the same pass, which keeps the two lists of a tie aligned.
            for (const vexo::IGraphicsNodeReference* r : c->GetReferences()) {
                t.ids.push_back(r->GetElementId());
                t.parts.push_back(r->GetGraphicsNodeReferenceType());
            }
            out.push_back(t);
        }
        return out;
    }
    // What the constraint measures now.
    double Measured(const tesk::IFamilyConstraint* c) const
    {
        // Computed afresh from the references, the constraint's kind and its coordinate, not read
        // from the value stored in the constraint. A failed measurement marks the test as failed
        // but does not stop it, and whatever m holds is returned.
        tesk::FamilyDimensionMeasure m;
        EXPECT_TRUE(tesk::FamilySolverHelper::MeasureReferences(doc.get(), c->GetConstraintType(), c->GetReferences(),
                                                                c->GetCoordinate(), m));
        return m.value;
    }
    // The results of the solves the host ran on the document, in order.
    std::vector<std::int64_t> Solves() const
    {
        std::vector<std::int64_t> out;
        // The journal covers the whole host, so entries are matched to the current document by its
        // address. An empty list means that no solve ran on it.
        for (const vexo::JournalEntry& e : vexo::HostJournal::Get().Filter({"solve"}))
            if (e.object == doc.get()) out.push_back(e.a);
        return out;
    }

    // Owns the document. fm is a plain pointer to this document's manager and is of use only as
    // long as the document lives.
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::IFamilyManager* fm = nullptr;
};

} // namespace meptest

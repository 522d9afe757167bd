/*
 * Sweeps a profile sketch along a path sketch. Create makes the element from both ids and owns
 * both sketches; MakeBody reads them as a path and a section and passes them to the body creator,
 * each with its own frame. As the sketches are looked up by id each time, the lookups and reports
 * allow for either being gone.
 */
#include "OxaModelFamily/FamilySweep.h"

#include "OxaFamilyService/IFamilySketch2D.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementParentReporter.h"

namespace tesk {

IFamilySweep* IFamilySweep::Create(vexo::IDocument* document, const vexo::ElementId& pathSketchId,
                                   const vexo::ElementId& profileSketchId, int option)
{
    auto* form = CreateFormElement<FamilySweep>(document, {pathSketchId, profileSketchId});
    if (!form) return nullptr;
    form->m_pathSketchId = pathSketchId;
    form->m_profileSketchId = profileSketchId;
    form->m_option = option;
    form->Own(pathSketchId);
    form->Own(profileSketchId);
    return form;
}

IFamilySketch2D* FamilySweep::GetFirstSketch() const { return formsketch::Sketch(GetDocument(), m_pathSketchId); }
IFamilySketch2D* FamilySweep::GetSecondSketch() const { return formsketch::Sketch(GetDocument(), m_profileSketchId); }

void FamilySweep::ReportBodyInputs(std::vector<RegenDataId>& ids) const
{
    // The path's id goes in before the profile's; a sketch that cannot be found is skipped, so the
    // list may be shorter than two.
    for (const IFamilySketch2D* sketch : {GetFirstSketch(), GetSecondSketch()})
        if (sketch) ids.push_back(sketch->GetRegenDataId());
}

void FamilySweep::ReportParents(vexo::IElementParentReporter& reporter) const
{
    for (const vexo::ElementId& id : {m_pathSketchId, m_profileSketchId})
        if (id.GetIsValidId()) reporter.ReportParent(id);
}

vexo::OwnerPtr<vexo::IGraphicsBRepBody> FamilySweep::MakeBody(std::wstring& why) const
{
    formsketch::Section section;
    formsketch::Path path;
    // The path is read first and a failure stops there, so when both sketches are bad the reason
    // given is the path's.
    if (!formsketch::ReadPath(GetDocument(), m_pathSketchId, path, why) ||
        !formsketch::ReadSection(GetDocument(), m_profileSketchId, section, why))
        return nullptr;
    auto body = vexo::GBodyCreator::CreateSweepBody(section.frame, section.polygon.get(), path.frame, path.chain.get(),
                                                    vexo::SweptFaceIds{});
    // The creator answers only with null, so the text lists the possible causes instead of naming
    // one.
    if (!body)
        why = L"the profile cannot be carried along the path: its plane meets the path nowhere, the path holds an "
              L"ellipse, or the kernel could not sweep it";
    return body;
}

} // namespace tesk

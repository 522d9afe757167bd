/*
 * Sorts the final body of each root form into solids and voids, using the chains that
 * FamilyPlaneSplitForm works out from the document.
 */
#include "OxaModelFamily/FamilyFormUtils.h"

#include "OxaModelFamily/FamilyPlaneSplitForm.h"
#include "VexoModel/IDocument.h"

namespace tesk {

bool FamilyFormUtils::GetFamilyBodies(vexo::IDocument* document, std::vector<const vexo::IGraphicsBRepBody*>& solids,
                                      std::vector<const vexo::IGraphicsBRepBody*>& voids)
{
    solids.clear();
    voids.clear();
    if (!document) return false;
    const auto chains = FamilyPlaneSplitForm::Chains(document);
    for (vexo::IElement* e : document->GetAllElements()) {
        const auto* root = vexo::QueryAs<FamilyFormBase>(e->AsNdbObject());
        if (!root || root->IsSplitForm()) continue;
        const auto chain = chains.find(root->GetElementId());
        // With root R cut by S1 and then S2, the chain is {S1, S2} and S2's body is taken. Chains
        // makes no empty lists, so back() is valid.
        const FamilyFormBase* last = chain == chains.end() ? root : chain->second.back();
        if (const vexo::IGraphicsBRepBody* body = last->GetGraphicsBRepBody())
            (root->IsVoidForm() ? voids : solids).push_back(body);
    }
    return true;
}

} // namespace tesk

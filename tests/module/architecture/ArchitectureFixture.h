// Family documents for the architecture template tests: the toolkit's readers of what a template
// left in a document, the template class's private members through its access struct, and a
// document handed over by a host without a regenerator.
#pragma once

#include "FamArchitectureTemplateHelpers.h"
#include "FamArchitectureTemplateUtility.h"
#include "TemplateFixture.h"

#include "VexoModel/IDocument.h"
#include "VexoModel/ParameterValueStorage.h"

#include <string>
#include <vector>

namespace archtest {

using Access = tesk::FamArchitectureTemplateUtilityAccess;
using Arch = tesk::FamArchitectureTemplateUtility;
using templatetest::BuiltIn;
using templatetest::Footprint;
using templatetest::Warnings;

// A document as a host without a regenerator hands it over: every call but the regenerator's
// goes to the document it wraps, so that elements are made in it.
class NoRegeneratorDocument final : public vexo::IDocument {
public:
    explicit NoRegeneratorDocument(vexo::IDocument& document) : m_document(document) {}
    bool IsFamilyDocument() const override { return m_document.IsFamilyDocument(); }
    int GetRuntimeId() const override { return m_document.GetRuntimeId(); }
    vexo::IRegenerator* GetRegenerator() const override { return nullptr; }
    vexo::IElement* GetElement(const vexo::ElementId& id) const override { return m_document.GetElement(id); }
    std::vector<vexo::IElement*> GetAllElements() const override { return m_document.GetAllElements(); }
    std::vector<vexo::IElement*> GetElementsByCategory(const vexo::UniIdentity& category) const override
    {
        return m_document.GetElementsByCategory(category);
    }
    vexo::ElementId AddElement(vexo::OwnerPtr<vexo::NdbObject> element, const vexo::ElementId& id) override
    {
        return m_document.AddElement(std::move(element), id);
    }
    bool DeleteElement(const vexo::ElementId& id) override { return m_document.DeleteElement(id); }
    vexo::IDocumentService* GetService(const std::string& key) const override { return m_document.GetService(key); }
    void SetService(const std::string& key, vexo::OwnerPtr<vexo::IDocumentService> service) override
    {
        m_document.SetService(key, std::move(service));
    }
    void SaveAs(const std::wstring& path, bool keepOwnPath, vexo::DocumentSaveResult& result) override
    {
        m_document.SaveAs(path, keepOwnPath, result);
    }
    const std::wstring& GetFilePath() const override { return m_document.GetFilePath(); }
    void SetFilePath(const std::wstring& path) override { m_document.SetFilePath(path); }
    void RecordTransactionError(vexo::PostedTransactionError error) override { m_document.RecordTransactionError(std::move(error)); }
    const std::vector<vexo::PostedTransactionError>& GetTransactionErrors() const override
    {
        return m_document.GetTransactionErrors();
    }

private:
    vexo::IDocument& m_document;
};

class ArchitectureTest : public templatetest::TemplateTest {
protected:
    int Int(BuiltIn parameter) const
    {
        int v = -99999;
        fm->GetIntValue(Definition(parameter), v);
        return v;
    }
    // The family's CoordinateSystem value as a curve; null when it is of another kind.
    const vexo::ParameterValueCurveByPoints* CoordinateSystem() const
    {
        const vexo::IParameterValueStorage* v =
            fm->GetParameterValueStorage(Definition(&GetParamDef_CoordinateSystemBuiltInParameter));
        return dynamic_cast<const vexo::ParameterValueCurveByPoints*>(v);
    }
    // Takes the built-in definition out of the family, as a document made without it would be.
    void Drop(BuiltIn parameter) { ASSERT_TRUE(fm->RemoveFamilyParameterDefinition(Definition(parameter))); }
    // Takes the display name of a built-in parameter with a user parameter, so that its row is refused.
    void TakeName(BuiltIn parameter)
    {
        ASSERT_TRUE(tesk::FamTemplateUtility::AddFamilyParameterDefination(doc.get(), parameter()->GetName(), tesk::FPT_Length,
                                                                           false, L"", vexo::UniIdentity(),
                                                                           vexo::UniIdentity()));
    }
};

} // namespace archtest

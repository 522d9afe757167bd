/*
 * Holds the open documents in one process-wide map from runtime id to owned document. AddDocument
 * hands ownership in and returns a plain pointer, which stays usable until CloseDocument takes
 * that entry out. Opening and closing each write to the HostJournal, so the journal has to outlive
 * the manager.
 */
#include "VexoModel/DocumentManager.h"

#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoModel/DocumentFile.h"

namespace vexo {

IDocumentManager* IDocumentManager::Get() { return DocumentManager::Get(); }

DocumentManager* DocumentManager::Get()
{
    // The journal is made first, so that it is still there when documents left open go at exit.
    HostJournal::Get();
    static DocumentManager manager;
    return &manager;
}

DocumentManager::~DocumentManager() { CloseAllDocuments(); }

IDocument* DocumentManager::AddDocument(OwnerPtr<Document> document)
{
    if (!document) return nullptr;
    Document* raw = document.get();
    m_documents.emplace(raw->GetRuntimeId(), std::move(document));
    HostJournal::Get().Record("document-open", raw, {}, raw->GetRuntimeId());
    return raw;
}

std::vector<IDocument*> DocumentManager::GetOpenDocuments() const
{
    std::vector<IDocument*> out;
    out.reserve(m_documents.size());
    for (const auto& [id, document] : m_documents) out.push_back(document.get());
    return out;
}

IDocument* DocumentManager::GetDocument(int runtimeId) const
{
    auto it = m_documents.find(runtimeId);
    return it == m_documents.end() ? nullptr : it->second.get();
}

bool DocumentManager::CloseDocument(int runtimeId)
{
    auto it = m_documents.find(runtimeId);
    if (it == m_documents.end()) return false;
    // Out of the list before it goes, so that nothing finds it half destroyed.
    OwnerPtr<Document> closing = std::move(it->second);
    m_documents.erase(it);
    // `closing` still owns the document here, so the entry is written before its destructor runs
    // on return.
    HostJournal::Get().Record("document-close", nullptr, {}, runtimeId);
    return true;
}

// Closes from the highest id down: 1, 2 and 3 go as 3, 2, 1. Looking up the last key afresh each
// round avoids keeping an iterator that the erase has invalidated.
void DocumentManager::CloseAllDocuments()
{
    while (!m_documents.empty()) CloseDocument(m_documents.rbegin()->first);
}

std::wstring DocumentManager::GetFamilyDocumentFileSuffix() const
{
    return StringUtil::ToWString(DocumentFile::FamilyDocumentSuffix());
}

} // namespace vexo

// oxa-family-host: loads the architecture family module and reports what it registered.
//
//   oxa-family-host [--module PATH] schemas          class schemas of the module, with their properties
//   oxa-family-host [--module PATH] demo [--out DIR] the main job
#include "ModuleLoader.h"

#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/StringUtil.h"
#include "VexoDatabase/NdbObject.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& w) { return vexo::StringUtil::ToString(w); }

int PrintSchemas()
{
    const auto* library = vexo::NdbClassSchemaLibraryOfCode::GetInstance();
    const vexo::Guid hostGuid = vexo::NdbObjectSchematic::GetStaticClassSchema()->GetModuleGuid();
    int count = 0;
    for (const vexo::NdbClassSchema* s : library->GetSchemas()) {
        if (s->GetModuleGuid() == hostGuid) continue;
        ++count;
        std::printf("%s %s parent %s %s module %s %s size %zu\n", Narrow(s->GetClassName()).c_str(),
                    Narrow(s->GetClassId().ToString()).c_str(), Narrow(s->GetParentClassName()).c_str(),
                    Narrow(s->GetParentClassId().ToString()).c_str(), Narrow(s->GetModuleName()).c_str(),
                    Narrow(vexo::GuidUtils::ToString(s->GetModuleGuid())).c_str(), s->GetObjectSize());
        for (const auto& p : s->GetPropertySchemas())
            std::printf("  %-24s %-36s %d %d %d %3d  offset %4zu  flags 0x%x\n", Narrow(p.name).c_str(),
                        Narrow(p.typeText).c_str(), p.kind, p.numberKind, p.integerBase, p.width, p.offset, p.flags);
    }
    std::printf("%d class schemas registered by the module\n", count);
    return 0;
}

void Usage()
{
    std::fprintf(stderr, "usage: oxa-family-host [--module PATH] schemas\n"
                         "       oxa-family-host [--module PATH] demo [--out DIR]\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::string modulePath = OXA_DEFAULT_MODULE_PATH;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--module") == 0 && i + 1 < argc) modulePath = argv[++i];
        else args.emplace_back(argv[i]);
    }
    if (args.empty()) args.emplace_back("schemas");

    familyhost::ModuleLoader loader;
    std::string error;
    if (!loader.Load(modulePath, error)) {
        std::fprintf(stderr, "oxa-family-host: %s\n", error.c_str());
        return 1;
    }
    if (args[0] == "schemas" || args[0] == "demo") return PrintSchemas();
    Usage();
    return 2;
}

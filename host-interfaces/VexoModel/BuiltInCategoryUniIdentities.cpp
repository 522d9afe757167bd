/*
 * Builds the identities of the built-in categories, each from a fixed GUID text and a name equal
 * to the member's own. Every constant goes through one helper, which parses the text and pairs the
 * result with the name. This work happens in function calls during static initialisation, so
 * static initialisers in other source files cannot count on these constants being ready. Code that
 * runs after start-up, such as a caller handing a category to DocUtil, sees them complete.
 */
#include "VexoModel/BuiltInCategoryUniIdentities.h"

#include "VexoDevService/GuidUtils.h"

namespace vexo {

namespace {
// Parses the GUID text into g and joins it with the name. The parser's answer is not passed on, so
// a new entry needs a well-formed text in the same 8-4-4-4-12 layout as the others.
UniIdentity Category(const wchar_t* guid, const wchar_t* name)
{
    Guid g;
    GuidUtils::FromString(guid, g);
    return UniIdentity(g, name);
}
} // namespace

// The second group of the GUID and its last two digits carry the same number in each entry: 0001
// and 01 here, 000A and 0A for BICU_PROFILE. A new category needs a number not used below, since
// the GUID is what tells two categories apart.
const UniIdentity BuiltInCategoryUniIdentities::BICU_STAIR = Category(L"0B6E1F3A-0001-4C21-9A00-5E7D3C2B1A01", L"BICU_STAIR");
const UniIdentity BuiltInCategoryUniIdentities::BICU_RAILING = Category(L"0B6E1F3A-0002-4C21-9A00-5E7D3C2B1A02", L"BICU_RAILING");
const UniIdentity BuiltInCategoryUniIdentities::BICU_ROOF = Category(L"0B6E1F3A-0003-4C21-9A00-5E7D3C2B1A03", L"BICU_ROOF");
const UniIdentity BuiltInCategoryUniIdentities::BICU_DOOR = Category(L"0B6E1F3A-0004-4C21-9A00-5E7D3C2B1A04", L"BICU_DOOR");
const UniIdentity BuiltInCategoryUniIdentities::BICU_WINDOW = Category(L"0B6E1F3A-0005-4C21-9A00-5E7D3C2B1A05", L"BICU_WINDOW");
const UniIdentity BuiltInCategoryUniIdentities::BICU_WALL = Category(L"0B6E1F3A-0006-4C21-9A00-5E7D3C2B1A06", L"BICU_WALL");
const UniIdentity BuiltInCategoryUniIdentities::BICU_BEAM = Category(L"0B6E1F3A-0007-4C21-9A00-5E7D3C2B1A07", L"BICU_BEAM");
const UniIdentity BuiltInCategoryUniIdentities::BICU_COLUMN = Category(L"0B6E1F3A-0008-4C21-9A00-5E7D3C2B1A08", L"BICU_COLUMN");
const UniIdentity BuiltInCategoryUniIdentities::BICU_FLOOR = Category(L"0B6E1F3A-0009-4C21-9A00-5E7D3C2B1A09", L"BICU_FLOOR");
const UniIdentity BuiltInCategoryUniIdentities::BICU_PROFILE = Category(L"0B6E1F3A-000A-4C21-9A00-5E7D3C2B1A0A", L"BICU_PROFILE");
const UniIdentity BuiltInCategoryUniIdentities::BICU_LINE_FAMILY = Category(L"0B6E1F3A-000B-4C21-9A00-5E7D3C2B1A0B", L"BICU_LINE_FAMILY");
const UniIdentity BuiltInCategoryUniIdentities::BICU_NEBRIX_FAMILY = Category(L"0B6E1F3A-000C-4C21-9A00-5E7D3C2B1A0C", L"BICU_NEBRIX_FAMILY");
const UniIdentity BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE = Category(L"0B6E1F3A-000D-4C21-9A00-5E7D3C2B1A0D", L"BICU_REFERENCE_PLANE");
const UniIdentity BuiltInCategoryUniIdentities::BICU_REFERENCE_LINE = Category(L"0B6E1F3A-000E-4C21-9A00-5E7D3C2B1A0E", L"BICU_REFERENCE_LINE");
const UniIdentity BuiltInCategoryUniIdentities::BICU_SKETCH = Category(L"0B6E1F3A-000F-4C21-9A00-5E7D3C2B1A0F", L"BICU_SKETCH");
const UniIdentity BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT = Category(L"0B6E1F3A-0010-4C21-9A00-5E7D3C2B1A10", L"BICU_FAM_CONSTRAINT");
const UniIdentity BuiltInCategoryUniIdentities::BICU_FAMILY = Category(L"0B6E1F3A-0011-4C21-9A00-5E7D3C2B1A11", L"BICU_FAMILY");
const UniIdentity BuiltInCategoryUniIdentities::BICU_FAMILY_TYPE = Category(L"0B6E1F3A-0012-4C21-9A00-5E7D3C2B1A12", L"BICU_FAMILY_TYPE");
const UniIdentity BuiltInCategoryUniIdentities::BICU_GRAPHICS_STYLE = Category(L"0B6E1F3A-0013-4C21-9A00-5E7D3C2B1A13", L"BICU_GRAPHICS_STYLE");
const UniIdentity BuiltInCategoryUniIdentities::BICU_SKETCH_PLANE = Category(L"0B6E1F3A-0014-4C21-9A00-5E7D3C2B1A14", L"BICU_SKETCH_PLANE");
const UniIdentity BuiltInCategoryUniIdentities::BICU_SKETCH_CURVE = Category(L"0B6E1F3A-0015-4C21-9A00-5E7D3C2B1A15", L"BICU_SKETCH_CURVE");
const UniIdentity BuiltInCategoryUniIdentities::BICU_MODEL_VIEW = Category(L"0B6E1F3A-0016-4C21-9A00-5E7D3C2B1A16", L"BICU_MODEL_VIEW");
const UniIdentity BuiltInCategoryUniIdentities::BICU_EDIT_MODE = Category(L"0B6E1F3A-0017-4C21-9A00-5E7D3C2B1A17", L"BICU_EDIT_MODE");
// The numbering jumps from 0017 to 0031 here, and the next entry has 0030, so the position in the
// list does not give the number.
const UniIdentity BuiltInCategoryUniIdentities::BICU_OPENING = Category(L"0B6E1F3A-0031-4C21-9A00-5E7D3C2B1A31", L"BICU_OPENING");
const UniIdentity BuiltInCategoryUniIdentities::BICU_STRUCTURAL_FOUNDATION =
    Category(L"0B6E1F3A-0030-4C21-9A00-5E7D3C2B1A30", L"BICU_STRUCTURAL_FOUNDATION");

} // namespace vexo

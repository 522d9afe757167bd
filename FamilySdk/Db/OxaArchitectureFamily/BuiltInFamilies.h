// The built-in families: named family types with their dimensions, and the built-in window and
// profile family documents, built, saved into the host's logs folder and closed. Static members
// only. A failure is a debug warning; what was done before it stays (a type added, a document
// left open in the document manager).
#pragma once

#include <string>

namespace tesk {

class IFamilyManager;

class BuiltInFamilies {
public:
    BuiltInFamilies& operator=(const BuiltInFamilies& other);
    BuiltInFamilies& operator=(BuiltInFamilies&& other);

    // Each adds the family type `typeName`, makes it current and sets its values in the order
    // listed; the first parameter the family lacks ends the call, leaving the later values unset.
    // A name already taken adds nothing, and its type gets the values.
    // Beam: RectSectionWidth, RectSectionHeight, then the face tags 4 (interior) and 6 (exterior).
    static void AddBeamType(IFamilyManager* familyManager, const std::wstring& typeName, double width, double height);
    // Wall: WallThickness, the face tags, and WallStructureType 1 for exactly the translated
    // "BrickWall-200mm", else 0 (that parameter found by its name).
    static void AddWallType(IFamilyManager* familyManager, const std::wstring& typeName, double thickness);
    // Door or window: DoorOrWindowWidth, DoorOrWindowHeight.
    static void AddWindowOrDoorType(IFamilyManager* familyManager, const std::wstring& typeName, double width, double height);

    // Both documents refuse a name that is empty or could reach outside the logs folder (a path
    // separator, ".."): "内置族名称无效", no document made.
    // The profile family document: one full circle of radius 100 about the origin in the
    // profile template's sketch. `name` names only the file. Answers the saved file's path
    // (logs folder, `name`, family-document suffix); empty on any failure.
    static std::wstring CreateBuiltInProfileFamilyDocument(const std::wstring& name);
    // The window family document named `name`: the window template, the type parameter
    // DoorOrWindowFrameThickness 80, the types "Window-1000×1500mm" (current), "Window-0610×1220mm"
    // and "Window-0915×1830mm", and the built-in window body. Saved only when the body left a
    // solid frame ("创建默认窗户失败" otherwise). Answers the path as the profile does.
    static std::wstring CreateBuiltInWindowFamilyDocument(const std::wstring& name);
};

} // namespace tesk

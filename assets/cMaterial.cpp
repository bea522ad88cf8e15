// cMaterial: members, the shown text and the multiplied colour the
// subclasses share.
#include "assets/cMaterial.h"

#include "render/cRender.h"

namespace orvex {

/* ==== cMaterial ==== */

void cMaterial::RegisterMemberList() {
    Member(&MaterialName, "MaterialName");
    Unstored<_cSeparator>("");
}

cStr cMaterial::ToString() {
    static const char* const TypeNames[] = {"None", "Bump", "Glass", "Decal", "Interface"};
    cStr text = MaterialName;
    const int type = GetType();
    if (type >= 0 && type <= 4) {
        if (!text.IsEmpty()) text.Append(" ");
        text.AppendFormat("(%s)", TypeNames[type]);
    }
    // Only a list gives a position; a material edited on its own has none.
    const int position = cClassList_PlaceInParent(this, &cMaterial::m_ListPlace);
    if (position < 0) return text;
    cStr shown = cStr::Format("%d. ", position + 1);
    shown.Append(text);
    return shown;
}

cColor cMaterial_Multiplied(const cColorEdit& color) {
    const float m = color.Multiplier[0];
    return cColor(color.Color.r * m, color.Color.g * m, color.Color.b * m, color.Color.a);
}

void cMaterial_LoadMap(const cImageFile& map, int* id) {
    if (!map.File.IsEmpty()) *id = cRender::GetTextureID(map.File.Ptr(), -1);
}

}  // namespace orvex

// Developer utilities over texts: the shader-log breakdown, the shader
// rewrites and the scan of the sources for list types.
#include <cstring>

#include "app/DeveloperUtilities.h"
#include "io/cIO.h"

namespace orvex {

/*
================================================================================
Sections
  Helpers          reading, writing, distinct lists
  Shader log       BreakDownQuarloIntelLogFile
  Shaders          NormalizeEOLQuarloShaders, ReplaceVaryingTabQuarloShaders,
                   UpgradeQuarloShaders
  Sources          Search_cList
================================================================================
*/

namespace {

// The whole file as text (with a warning when it cannot be read).
bool LoadText(const char* path, cStr* text) {
    cFile file;
    if (!cIO::LoadFile(path, &file, true)) return false;
    text->Copy(reinterpret_cast<const char*>(file.Data.Ptr()), 0, file.Size());
    return true;
}

void SaveText(const char* path, const cStr& text) {
    cIO::CreatePath(path);
    cIO::SaveFile(path, text.Ptr(), (unsigned long)text.Length, false, true);
}

void AddDistinct(cList<cStr>* list, const cStr& item) {
    if (list->IndexOf(item) < 0) list->Add(item);
}

// One entry per line, each ending in CR LF.
void SaveLines(const char* path, const cList<cStr>& lines) {
    cStr text;
    for (int i = 0; i < lines.Count(); i++) {
        cStr_ReserveForAppend(&text, lines[i].Length + 2);
        text += lines[i];
        text += "\r\n";
    }
    SaveText(path, text);
}

// Position of the first what in text from start; -1 when there is none.
int Find(const cStr& text, const char* what, int start = 0) {
    const char* found = strstr(text.Ptr() + start, what);
    return found ? int(found - text.Ptr()) : -1;
}

// Position of the last what in text; -1 when there is none.
int FindLast(const cStr& text, const char* what) {
    int last = -1;
    for (int at = Find(text, what); at >= 0; at = Find(text, what, at + 1)) last = at;
    return last;
}

// Replaces every what from the first marker on with inside, then every
// remaining one with outside: the shaders' fragment part reads what the
// vertex part writes.
void ReplaceAroundMarker(cStr* text, const char* marker, const char* what, const char* inside, const char* outside) {
    int at = Find(*text, marker);
    if (at >= 0) text->Replace(what, inside, at, text->Length - at, false);
    text->Replace(what, outside, 0, text->Length, false);
}

void ShaderFiles(const char* folder, cList<cStr>* files) {
    cIO::SearchFilesRecursive(DeveloperFiles::Path(folder).Ptr(), files, "glsl");
}

}  // namespace

/*
================================================================================
Shader log

The last shader of the log is in neither list unless an error followed it: a
shader counts as clean only once the next one starts loading.
================================================================================
*/

void BreakDownQuarloIntelLogFile() {
    static const char Loading[] = " * Loading shader \"";
    cStr log;
    if (!LoadText(DeveloperFiles::Path(DeveloperFiles::IntelLog).Ptr(), &log)) return;
    cList<cStr> lines, withErrors, withoutErrors;
    cStr::Split(log.Ptr(), &lines, "\r\n");
    cStr current;
    for (int i = 0; i < lines.Count(); i++) {
        const cStr& line = lines[i];
        if (cStr::Compare(line.Ptr(), Loading, int(sizeof Loading - 1)) == 0) {
            const char* name = line.Ptr() + sizeof Loading - 1;
            const char* quote = strchr(name, '"');
            if (!current.IsEmpty()) AddDistinct(&withoutErrors, current);
            current = cStr(name, quote ? int(quote - name) : int(strlen(name)));
        } else if (Find(line, "preprocessor error") >= 0 && !current.IsEmpty()) {
            AddDistinct(&withErrors, current);
            current.Clear();
        }
    }
    SaveLines(DeveloperFiles::Path(DeveloperFiles::ShadersWithErrors).Ptr(), withErrors);
    SaveLines(DeveloperFiles::Path(DeveloperFiles::ShadersWithoutErrors).Ptr(), withoutErrors);
}

/*
================================================================================
Shaders
================================================================================
*/

// Lists the shaders whose line ends are not all CR LF; it changes nothing.
void NormalizeEOLQuarloShaders() {
    cList<cStr> files, mixed;
    ShaderFiles(DeveloperFiles::QuarloShaders, &files);
    cStr text;
    for (int i = 0; i < files.Count(); i++) {
        if (!LoadText(files[i].Ptr(), &text)) continue;
        for (int c = 0; c < text.Length; c++) {
            bool loneCR = text[c] == '\r' && text[c + 1] != '\n';
            bool loneLF = text[c] == '\n' && (c == 0 || text[c - 1] != '\r');
            if (loneCR || loneLF) {
                AddDistinct(&mixed, files[i]);
                break;
            }
        }
    }
}

namespace {

// Rewrites every shader below a fixed folder in place.
void RewriteShaders(const char* folder, void (*rewrite)(cStr* text)) {
    cList<cStr> files;
    ShaderFiles(folder, &files);
    cStr text;
    for (int i = 0; i < files.Count(); i++) {
        if (!LoadText(files[i].Ptr(), &text)) continue;
        rewrite(&text);
        SaveText(files[i].Ptr(), text);
    }
}

void ReplaceVaryingTab(cStr* text) { ReplaceAroundMarker(text, "// Fragment shader", "varying\t", "in ", "out "); }

// The core-profile syntax; the steps build on each other in this order.
void UpgradeToCoreProfile(cStr* text) {
    text->Replace("// Pixel shader", "// Fragment shader", 0, text->Length, false);
    text->Replace("attribute ", "in ", 0, text->Length, false);
    ReplaceAroundMarker(text, "// Fragment shader", "varying ", "in ", "out ");
    text->Replace("texture2D", "texture", 0, text->Length, false);
    if (Find(*text, "gl_FragData") < 0 && text->Replace("gl_FragColor", "FragColor", 0, text->Length, false) > 0) {
        static const char Declaration[] = "out vec4 FragColor;\r\n";
        int main = FindLast(*text, "void main(");
        if (main >= 0) text->Insert(main, Declaration, 0, int(sizeof Declaration - 1));
    }
}

}  // namespace

void ReplaceVaryingTabQuarloShaders() { RewriteShaders(DeveloperFiles::QuarloShaders, ReplaceVaryingTab); }

void UpgradeQuarloShaders() { RewriteShaders(DeveloperFiles::QuarloCoreShaders, UpgradeToCoreProfile); }

/*
================================================================================
Sources

Every "cList<...>" of the sources, read to the '>' that closes it. A type
left open at the end of a file ends the file's scan there.
================================================================================
*/

namespace {

struct ListUses {
    cList<cStr> Main;      // the type and the character after it
    cList<cStr> Pointers;  // "cList<T*>" without nesting
    cList<cStr> Ctors;     // "cList<T>::Ctor" without nesting
};

void ScanListTypes(const cStr& text, ListUses* uses) {
    static const char Open[] = "cList<";
    const int openLength = int(sizeof Open - 1);
    for (int at = Find(text, Open); at >= 0; at = Find(text, Open, at + openLength)) {
        int end = at + openLength;
        if (text[end] == '"' || text[end] == '>') continue;
        int depth = 1;
        bool nested = false;
        for (; end < text.Length && depth > 0; end++) {
            if (text[end] == '<') depth++, nested = true;
            if (text[end] == '>') depth--;
        }
        if (depth > 0) return;
        cStr type(text.Ptr() + at, end - at);
        if (!nested && type.Length >= 2 && text[end - 2] == '*') {
            AddDistinct(&uses->Pointers, type);
        } else if (!nested && strncmp(text.Ptr() + end, "::Ctor", 6) == 0) {
            type += "::Ctor";
            AddDistinct(&uses->Ctors, type);
        } else {
            if (end < text.Length) type.Append(text.Ptr(), end, 1);
            AddDistinct(&uses->Main, type);
        }
    }
}

}  // namespace

void Search_cList() {
    cStr parent = DeveloperFiles::Path("");
    cList<cStr> files;
    cIO::SearchFilesRecursive(parent.Ptr(), &files, "h,cpp");
    ListUses uses;
    cStr text;
    for (int i = 0; i < files.Count(); i++)
        if (LoadText(files[i].Ptr(), &text)) ScanListTypes(text, &uses);
    SaveLines(DeveloperFiles::Path(DeveloperFiles::ListReport).Ptr(), uses.Main);
}

}  // namespace orvex

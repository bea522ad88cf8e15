// Shader files: one text holds the vertex, optional geometry and fragment
// stages, each introduced by a marker comment found at its first occurrence
// without regard to case. Also the text substitutions applied to every file
// loaded, which live for the process whatever back end runs.
#include <cctype>
#include <cstring>

#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "io/cIO.h"
#include "render/cRender.h"

namespace orvex {

/* ==== substitutions ==== */

struct cRender_ReplaceInShaders_t {
    cStr Key;
    cStr Value;
};

// Sorted by key (cStr::Compare), keys unique.
static cList<cRender_ReplaceInShaders_t> cRender_ReplaceInShaders;

static int FindReplacement(const char* key) {
    int low = 0, high = cRender_ReplaceInShaders.Count() - 1;
    while (low <= high) {
        int mid = (low + high) / 2;
        int order = cStr::Compare(cRender_ReplaceInShaders[mid].Key.Ptr(), key);
        if (order == 0) return mid;
        if (order < 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return -1;
}

static int CompareKeys(const cRender_ReplaceInShaders_t* a, const cRender_ReplaceInShaders_t* b) {
    return cStr::Compare(a->Key.Ptr(), b->Key.Ptr());
}

void cRender::ReplaceInShaders(const char* key, const char* value) {
    int found = FindReplacement(key);
    if (found >= 0) {
        cRender_ReplaceInShaders[found].Value = value;
        return;
    }
    cRender_ReplaceInShaders_t entry;
    entry.Key = key;
    entry.Value = value;
    cRender_ReplaceInShaders.Add(entry);
    cRender_ReplaceInShaders.Sort(CompareKeys);
}

static void ApplyReplacements(cStr* source) {
    for (int i = 0; i < cRender_ReplaceInShaders.Count(); i++) {
        const cRender_ReplaceInShaders_t& entry = cRender_ReplaceInShaders[i];
        source->Replace(entry.Key.Ptr(), entry.Value.Ptr(), 0, source->Length, false);
    }
}

/* ==== splitting a file ==== */

// The first position of marker in text, letters compared without case; -1.
static int FindMarker(const char* text, int length, const char* marker) {
    int size = int(strlen(marker));
    for (int at = 0; at + size <= length; at++)
        if (cStr::CompareNoCase(text + at, marker, size) == 0) return at;
    return -1;
}

// Where a stage's source starts: after the rest of its marker's line. The
// line feeds before that point make the marker's line number, from 1.
static int SkipMarkerLine(const char* text, int length, int marker, int* line) {
    int at = marker;
    while (at < length && text[at] != '\n') at++;
    if (at < length) at++;
    int feeds = 0;
    for (int i = 0; i < at; i++)
        if (text[i] == '\n') feeds++;
    *line = feeds;
    return at;
}

bool cRender::Stub::LoadShader(const char* path, cStr* vertex, cStr* geometry, cStr* fragment, int* vertexLine,
                               int* geometryLine, int* fragmentLine) {
    *vertexLine = *geometryLine = *fragmentLine = 0;
    cFile file;
    if (!cIO::LoadFile(path, &file, true)) return false;
    cLog::Message(" * Loading shader \"%s\"...", path);

    // The text ends at the file's end or its first NUL byte.
    file.Data.Add(0);
    cStr text(reinterpret_cast<const char*>(file.Data.Ptr()));
    char* chars = const_cast<char*>(text.Ptr());
    int length = text.Length;

    int markers[3] = {FindMarker(chars, length, "// Vertex shader"), FindMarker(chars, length, "// Geometry shader"),
                      FindMarker(chars, length, "// Fragment shader")};
    if (markers[2] < 0) markers[2] = FindMarker(chars, length, "// Pixel shader");
    if (markers[0] < 0) {
        cLog::Warning("No vertex shader found.");
        return false;
    }
    if (markers[2] < 0) {
        cLog::Warning("No fragment / pixel shader found");
        return false;
    }

    // Each marker ends the source before it: cut the text there, then each
    // stage runs from after its marker's line to the next cut.
    int starts[3] = {-1, -1, -1};
    int* lines[3] = {vertexLine, geometryLine, fragmentLine};
    for (int s = 0; s < 3; s++)
        if (markers[s] >= 0) starts[s] = SkipMarkerLine(chars, length, markers[s], lines[s]);
    for (int s = 0; s < 3; s++)
        if (markers[s] >= 0) chars[markers[s]] = 0;
    cStr* sources[3] = {vertex, geometry, fragment};
    for (int s = 0; s < 3; s++) {
        sources[s]->Clear();
        if (starts[s] >= 0) *sources[s] = chars + starts[s];
        ApplyReplacements(sources[s]);
    }
    return true;
}

bool cRender::Stub::LoadShaderFromCache(const char*, const char*, cFile*, cFile*) { return false; }

}  // namespace orvex

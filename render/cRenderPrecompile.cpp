// The offline shader precompiler: compiles the define sets listed in each
// shader source for a Direct3D shader platform with that platform's external
// compiler, into the platform's cache folder, and lists them in "Cache.txt".
//
// Sections: platforms, compiler runs, the tool (the define sets: cShaderDefineSets).
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>

#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "io/cIO.h"
#include "render/cRender.h"
#include "render/cShaderDefineSets.h"

extern char** environ;

namespace orvex {

/* ==== platforms ==== */

namespace {
struct ShaderPlatform {
    const char* Extension;
    const char* Compiler;
    const char* VertexArgs;  // SRC and OBJ stand for the source and object paths
    const char* PixelArgs;
    const char* CacheFolder;  // null: the platform keeps no cache here
};
const ShaderPlatform c_Platforms[] = {
    {"hlsl", "../Libs/PrecompileShaders/PC.exe", "/T vs_3_0 /Fo OBJ SRC", "/T ps_3_0 /Fo OBJ SRC", "Shaders/PC"},
    {"hlsl", "../Libs/PrecompileShaders/Xbox360.exe", "\"SRC\" /Tvs_3_0 /Fo\"OBJ\"", "\"SRC\" /Tps_3_0 /Fo\"OBJ\"", nullptr},
};

// "00030002" for set 2 of file 3.
cStr ObjectName(int file, int set) { return cStr::Format("%04d%04d", file, set); }

/* ==== compiler runs ==== */

// The argument template split into words (double quotes group and are
// dropped), SRC and OBJ replaced inside each word, so blanks in the paths
// stay inside one argument.
cList<cStr> Arguments(const char* templ, const char* src, const char* obj) {
    cList<cStr> words;
    cStr word;
    bool quoted = false, inWord = false;
    for (const char* c = templ;; c++) {
        if (*c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (*c && (quoted || *c != ' ')) {
            word.Append(*c, 1);
            inWord = true;
        } else if (inWord) {
            word.Replace("SRC", src, 0, word.Length, false);
            word.Replace("OBJ", obj, 0, word.Length, false);
            words.Add(word);
            word.Clear();
            inWord = false;
        }
        if (!*c) break;
    }
    return words;
}

// Runs the compiler and waits; a stage compiled when it exits with 0 and
// the object file is there.
bool RunCompiler(const cStr& program, const char* templ, const cStr& src, const cStr& obj) {
    cList<cStr> words = Arguments(templ, src, obj);
    cList<char*> argv;
    argv.Add(const_cast<char*>(program.Ptr()));
    for (int i = 0; i < words.Count(); i++) argv.Add(const_cast<char*>(words[i].Ptr()));
    argv.Add(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv.Ptr(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    struct stat info;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && stat(obj, &info) == 0;
}

bool WriteText(const cStr& path, const cStr& first, const cStr& second) {
    cStr text(first);
    text.Append(second);
    return cIO::SaveFile(path, text.Ptr(), text.Length, false, true);
}

}  // namespace

/* ==== the tool ==== */

void cRender::PrecompileShaders(int platform) {
    if (platform < 0 || platform >= int(sizeof c_Platforms / sizeof c_Platforms[0]) || !c_Platforms[platform].CacheFolder) {
        // Without a cache folder there is nothing to empty or fill; an empty
        // folder name would stand for the whole data folder.
        cLog::Warning("Shader precompiling is not available for platform %d", platform);
        return;
    }
    const ShaderPlatform& p = c_Platforms[platform];
    const cStr cacheFolder = cIO::EnsureAbsolutePath(p.CacheFolder);
    cStr temp(cacheFolder);
    temp.AppendPath("Temp.txt");

    cList<cStr> old;
    cIO::SearchFiles(p.CacheFolder, &old, true);
    for (int i = 0; i < old.Count(); i++) cIO::RemoveFile(old[i]);
    cStr folderPath(cacheFolder);
    folderPath.EnsureTrailingSlash();
    cIO::CreatePath(folderPath);

    cList<cStr> sources;
    cIO::SearchFilesRecursive("Shaders", &sources, p.Extension);
    // The data folder ships GLSL only, so this is the usual outcome: say it,
    // since the run otherwise ends without a word.
    if (sources.Count() == 0) cLog::Message("No .%s shader sources below \"Shaders\": nothing to precompile", p.Extension);
    const cStr compiler = cIO::EnsureAbsolutePath(p.Compiler);
    cStr cache;
    for (int f = 0; f < sources.Count(); f++) {
        cFile source;
        cShaderDefineSets sets;
        if (!cIO::LoadFile(sources[f], &source, true) || !sets.Read(source) || sets.Defines.Count() == 0)
            continue;
        cStr vertex, geometry, fragment;
        int vertexLine, geometryLine, fragmentLine;
        if (!Stub::LoadShader(sources[f], &vertex, &geometry, &fragment, &vertexLine, &geometryLine, &fragmentLine))
            continue;
        for (int k = 0; k < sets.Defines.Count(); k++) {
            const cStr name = ObjectName(f, k);
            cStr object = cIO::EnsureAbsolutePath(cStr::Format("%s/%s.VS", p.CacheFolder, name.Ptr()));
            if (!WriteText(temp, sets.Defines[k], vertex) || !RunCompiler(compiler, p.VertexArgs, temp, object)) {
                cLog::Warning("Can't compile vertex shader \"%s\"%s%s", sources[f].Ptr(), cStr::EndLn, sets.Defines[k].Ptr());
                continue;
            }
            object.SetFileExtension("PS");
            if (!WriteText(temp, sets.Defines[k], fragment) || !RunCompiler(compiler, p.PixelArgs, temp, object)) {
                cLog::Warning("Can't compile pixel shader \"%s\"%s%s", sources[f].Ptr(), cStr::EndLn, sets.Defines[k].Ptr());
                continue;
            }
            cStr_ReserveForAppend(&cache, sources[f].Length + sets.Lines[k].Length + name.Length + 8);
            cache.AppendFormat("%s\r\n%s\r\n%s\r\n\r\n", sources[f].Ptr(), sets.Lines[k].Ptr(), name.Ptr());
        }
    }
    cStr list(cacheFolder);
    list.AppendPath("Cache.txt");
    cIO::SaveFile(list, cache.Ptr(), cache.Length, false, true);
    cIO::RemoveFile(temp);
}

}  // namespace orvex

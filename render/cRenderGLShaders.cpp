// The OpenGL device's shaders: building a program from a shader file with the
// generated prologue, reflecting its uniforms into samplers, automatic and
// user constants, the cache by name, format and defines, reloading, and
// sending constant values.
//
// Sections: records, building, reflection, cache and lifetime, constants.
#include "foundation/cLog.h"
#include "foundation/cTimer.h"
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"
#include "render/cViewer.h"

namespace orvex {

/* ==== cRenderGL_SHADER ==== */

struct cRenderGL_SHADER {
    struct Sampler {
        cStr Name;
        int Unit;
    };
    struct AutoConst {
        int Index;  // into cRender::AutoConst
        int Location;
    };
    struct Const {
        cStr Name;
        int Location;
    };

    cStr Name;              // as the caller wrote it; empty for a freed id
    int VertexFormat = -1;  // -1 for a freed id
    cStr Defines;           // the caller's text, unchanged: part of the cache key
    cStr Path;
    GLuint Program = 0;
    GLuint VertexShader = 0;    // 0 when the stage is empty
    GLuint GeometryShader = 0;  // 0 without a geometry stage
    GLuint FragmentShader = 0;
    cList<Sampler> Samplers;  // sorted by name; each keeps its unit
    cList<AutoConst> AutoConsts;
    cList<Const> Consts;

    void DeleteObjects() {
        GLuint stages[3] = {VertexShader, GeometryShader, FragmentShader};
        for (GLuint stage : stages)
            if (stage) glDeleteShader(stage);
        if (Program) glDeleteProgram(Program);
        Program = VertexShader = GeometryShader = FragmentShader = 0;
    }
};

static cList<cRenderGL_SHADER> s_Shaders;
static cList<int> s_ShadersFreeID;
static int s_CurShaderID = -1;

static bool IsLiveShader(int id) { return id >= 0 && id < s_Shaders.Count() && s_Shaders[id].VertexFormat >= 0; }

static const cRenderGL_SHADER* CurrentShader() { return s_CurShaderID >= 0 ? &s_Shaders[s_CurShaderID] : nullptr; }

int cRenderGL_GetCurrentShaderFormat() { return s_CurShaderID >= 0 ? s_Shaders[s_CurShaderID].VertexFormat : -1; }

int cRenderGL_GetSamplerUnit(int sampler) {
    const cRenderGL_SHADER* shader = CurrentShader();
    if (!shader || sampler < 0 || sampler >= shader->Samplers.Count()) return -1;
    return shader->Samplers[sampler].Unit;
}

void cRenderGL_FreeShaders() {
    if (s_CurShaderID >= 0) glUseProgram(0);
    for (int i = 0; i < s_Shaders.Count(); i++) s_Shaders[i].DeleteObjects();
    s_Shaders.Clear();
    s_ShadersFreeID.Clear();
    s_CurShaderID = -1;
}

/* ==== building ==== */

// A driver's info log: a message after success, else a warning that is also
// appended to the caller's error text. Driver text is never the format.
static void ShowInfoLog(GLuint object, bool isProgram, bool succeeded, cStr* errors) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return;
    cList<char> text;
    text.SetCount(length + 1);
    GLsizei written = 0;
    if (isProgram)
        glGetProgramInfoLog(object, length, &written, text.Ptr());
    else
        glGetShaderInfoLog(object, length, &written, text.Ptr());
    text[written >= 0 && written <= length ? written : 0] = 0;
    if (succeeded) {
        cLog::Message("%s", text.Ptr());
        return;
    }
    cLog::Warning("%s", text.Ptr());
    if (errors) errors->Append(text.Ptr());
}

// Compiles one stage behind the prologue; a stage with no source counts as
// compiled and makes no object.
static bool CompileStage(GLenum type, const cStr& source, int line, const cStr& defines, GLuint program,
                         GLuint* object, cStr* errors) {
    *object = 0;
    if (source.IsEmpty()) return true;
    const char* label = type == GL_VERTEX_SHADER ? "VS" : type == GL_GEOMETRY_SHADER ? "GS" : "FS";
    cLog::Message("Compiling %s...", label);
    cStr lineText = cStr::Format("#line %d\n", line);
    const char* strings[5] = {type == GL_GEOMETRY_SHADER ? "#version 150 core\n" : "#version 130\n",
                              "#define saturate(x) clamp(x, 0.0, 1.0)\n#define lerp mix\n", defines.Ptr(),
                              lineText.Ptr(), source.Ptr()};
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 5, strings, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) glAttachShader(program, shader);
    ShowInfoLog(shader, false, compiled != GL_FALSE, errors);
    if (!compiled) {
        glDeleteShader(shader);
        return false;
    }
    *object = shader;
    return true;
}

// The defines as the compiler gets them: without line breaks at either end,
// then one line feed; empty stays empty.
static cStr PrepareDefines(const char* defines) {
    cStr text;
    if (!defines || !*defines) return text;
    int start = 0, end = int(strlen(defines));
    while (start < end && (defines[start] == '\n' || defines[start] == '\r')) start++;
    while (end > start && (defines[end - 1] == '\n' || defines[end - 1] == '\r')) end--;
    text.Append(defines, start, end - start);
    text.Append("\n");
    cLog::Message("%s", text.Ptr());
    return text;
}

static void Reflect(cRenderGL_SHADER* shader);

// Builds a program record from its file; on failure nothing of it stays in GL.
static bool CreateShader(const char* name, int vertexFormat, const char* defines, cStr* errors,
                         cRenderGL_SHADER* shader) {
    const cVertex::Format* format = cRenderGL_GetVertexFormat(vertexFormat);
    if (!name || !*name || !format) return false;
    cStr path = cStr::Format("Shaders/%s.glsl", name);
    cStr sources[3];
    int lines[3];
    if (!cRender::Stub::LoadShader(path.Ptr(), &sources[0], &sources[1], &sources[2], &lines[0], &lines[1],
                                   &lines[2]))
        return false;
    shader->Name = name;
    shader->VertexFormat = vertexFormat;
    shader->Defines = defines ? defines : "";
    shader->Path = path;
    cStr prepared = PrepareDefines(defines);

    shader->Program = glCreateProgram();
    bool vertexOK = CompileStage(GL_VERTEX_SHADER, sources[0], lines[0], prepared, shader->Program,
                                 &shader->VertexShader, errors);
    // A failed geometry stage is left out; the program links without it.
    CompileStage(GL_GEOMETRY_SHADER, sources[1], lines[1], prepared, shader->Program, &shader->GeometryShader,
                 errors);
    bool fragmentOK = CompileStage(GL_FRAGMENT_SHADER, sources[2], lines[2], prepared, shader->Program,
                                   &shader->FragmentShader, errors);
    if (!vertexOK || !fragmentOK) {
        shader->DeleteObjects();
        return false;
    }

    // Inputs are named as the format names its attributes, at their index.
    for (int i = 0; i < format->Attribs.Count(); i++)
        if (!format->Attribs[i].Name.IsEmpty())
            glBindAttribLocation(shader->Program, GLuint(i), format->Attribs[i].Name.Ptr());
    cLog::Message("Linking program...");
    glLinkProgram(shader->Program);
    GLint linked = GL_FALSE;
    glGetProgramiv(shader->Program, GL_LINK_STATUS, &linked);
    ShowInfoLog(shader->Program, true, linked != GL_FALSE, errors);
    if (!linked) {
        shader->DeleteObjects();
        return false;
    }
    Reflect(shader);
    return true;
}

/* ==== reflection ==== */

static bool IsSamplerType(GLenum type) { return type >= GL_SAMPLER_1D && type <= GL_SAMPLER_2D_RECT_SHADOW; }

static int CompareSamplers(const cRenderGL_SHADER::Sampler* a, const cRenderGL_SHADER::Sampler* b) {
    return cStr::Compare(a->Name.Ptr(), b->Name.Ptr());
}

// Sorts the active uniforms into samplers (units in the order found, set at
// once), automatic constants and user constants.
static void Reflect(cRenderGL_SHADER* shader) {
    GLuint program = shader->Program;
    const cRenderGL_SHADER* current = CurrentShader();
    glUseProgram(program);
    GLint count = 0, maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    if (maxLength < 0) maxLength = 0;
    // The driver writes at most maxLength characters with their terminator;
    // the name is terminated here too, so a length of 0 reads as "".
    cList<char> buffer;
    buffer.SetCount(maxLength + 1);
    for (GLint i = 0; i < count; i++) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), maxLength, &length, &size, &type, buffer.Ptr());
        buffer[length >= 0 && length <= maxLength ? length : 0] = 0;
        cStr name(buffer.Ptr());
        if (name.Length > 2 && cStr::Compare(name.Ptr() + name.Length - 3, "[0]") == 0)
            name = cStr(name.Ptr(), name.Length - 3);
        if (IsSamplerType(type)) {
            int unit = shader->Samplers.Count();
            glUniform1i(glGetUniformLocation(program, name.Ptr()), unit);
            shader->Samplers.Add({name, unit});
            continue;
        }
        int location = glGetUniformLocation(program, name.Ptr());
        int index = cRender::AutoConst::FromString(name.Ptr());
        if (index >= 0)
            shader->AutoConsts.Add({index, location});
        else
            shader->Consts.Add({name, location});
    }
    shader->Samplers.Sort(CompareSamplers);
    glUseProgram(current ? current->Program : 0);
}

/* ==== cache and lifetime ==== */

int cRenderGL::GetShaderID(const char* name, int vertexFormat, const char* defines, cStr* errors) {
    if (!name || !*name || !cRenderGL_GetVertexFormat(vertexFormat)) return -1;
    if (!defines) defines = "";
    for (int i = 0; i < s_Shaders.Count(); i++) {
        const cRenderGL_SHADER& shader = s_Shaders[i];
        if (shader.VertexFormat == vertexFormat && cStr::CompareNoCase(shader.Name.Ptr(), name) == 0 &&
            shader.Defines == defines)
            return i;
    }
    return AddShader(name, vertexFormat, defines, errors);
}

int cRenderGL::AddShader(const char* name, int vertexFormat, const char* defines, cStr* errors) {
    cRenderGL_SHADER shader;
    if (!CreateShader(name, vertexFormat, defines, errors, &shader)) return -1;
    if (s_ShadersFreeID.IsEmpty()) return s_Shaders.Add(shader);
    int id = s_ShadersFreeID.Last();
    s_ShadersFreeID.SetCount(s_ShadersFreeID.Count() - 1);
    s_Shaders[id] = shader;
    return id;
}

void cRenderGL::SetShader(int id) {
    if (id == s_CurShaderID) return;
    if (!IsLiveShader(id) || !s_Shaders[id].Program || !s_Shaders[id].VertexShader ||
        !s_Shaders[id].FragmentShader) {
        glUseProgram(0);
        s_CurShaderID = -1;
        return;
    }
    glUseProgram(s_Shaders[id].Program);
    s_CurShaderID = id;
    SetShaderAutoConstants();
}

void cRenderGL::FreeShader(int id) {
    if (!IsLiveShader(id)) return;
    if (id == s_CurShaderID) SetShader(-1);
    s_Shaders[id].DeleteObjects();
    s_Shaders[id] = cRenderGL_SHADER();
    s_ShadersFreeID.Add(id);
}

void cRenderGL::ReloadShaders() {
    cStr rule;
    rule.Append('-', 60);
    cLog::Message("%s", rule.Ptr());
    SetShader(-1);
    int reloaded = 0;
    for (int id = 0; id < s_Shaders.Count(); id++) {
        if (!IsLiveShader(id)) continue;
        const cRenderGL_SHADER& old = s_Shaders[id];
        cRenderGL_SHADER fresh;
        // A failure keeps the old program in use under its id.
        if (!CreateShader(old.Name.Ptr(), old.VertexFormat, old.Defines.Ptr(), nullptr, &fresh)) continue;
        s_Shaders[id].DeleteObjects();
        s_Shaders[id] = fresh;
        reloaded++;
    }
    cLog::Message("%s%sReloaded %d Shaders.", rule.Ptr(), cStr::EndLn, reloaded);
}

int cRenderGL::GetShaderConstID(int shader, const char* name) {
    if (!name || !*name || !IsLiveShader(shader)) return -1;
    const cList<cRenderGL_SHADER::Const>& consts = s_Shaders[shader].Consts;
    for (int i = 0; i < consts.Count(); i++)
        if (consts[i].Name == name) return i;
    return -1;
}

int cRenderGL::GetSamplerID(int shader, const char* name) const {
    if (!name || !*name || !IsLiveShader(shader)) return -1;
    const cList<cRenderGL_SHADER::Sampler>& samplers = s_Shaders[shader].Samplers;
    for (int i = 0; i < samplers.Count(); i++)
        if (samplers[i].Name == name) return i;
    return -1;
}

/* ==== constants ==== */

// The location of user constant id of the current shader; -1 for none.
static int ConstLocation(int id) {
    const cRenderGL_SHADER* shader = CurrentShader();
    if (id < 0 || !shader || id >= shader->Consts.Count()) return -1;
    return shader->Consts[id].Location;
}

// The engine's matrices are row-major; GL gets the element at row r and
// column c at r + c · n, with the transpose flag off.
static void SendMatrix3(int location, const cMat3& m) {
    float columns[9];
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) columns[c * 3 + r] = m[r * 3 + c];
    glUniformMatrix3fv(location, 1, GL_FALSE, columns);
}

static void SendMatrix4(int location, const cMat4& m) {
    float columns[16];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) columns[c * 4 + r] = m[r * 4 + c];
    glUniformMatrix4fv(location, 1, GL_FALSE, columns);
}

void cRenderGL::SetShaderConst(int id, int value) {
    int location = ConstLocation(id);
    if (location >= 0) glUniform1i(location, value);
}
void cRenderGL::SetShaderConst(int id, float value) {
    int location = ConstLocation(id);
    if (location >= 0) glUniform1f(location, value);
}
void cRenderGL::SetShaderConst(int id, const cVec2& value) { SetShaderConst(id, &value, 1); }
void cRenderGL::SetShaderConst(int id, const cVec3& value) { SetShaderConst(id, &value, 1); }
void cRenderGL::SetShaderConst(int id, const cVec4& value) { SetShaderConst(id, &value, 1); }
void cRenderGL::SetShaderConst(int id, const cMat3& value) {
    int location = ConstLocation(id);
    if (location >= 0) SendMatrix3(location, value);
}
void cRenderGL::SetShaderConst(int id, const cMat4& value) {
    int location = ConstLocation(id);
    if (location >= 0) SendMatrix4(location, value);
}

void cRenderGL::SetShaderConst(int id, const float* values, int count) {
    int location = ConstLocation(id);
    if (location >= 0 && values && count > 0) glUniform1fv(location, count, values);
}
void cRenderGL::SetShaderConst(int id, const cVec2* values, int count) {
    int location = ConstLocation(id);
    if (location >= 0 && values && count > 0) glUniform2fv(location, count, &values->x);
}
void cRenderGL::SetShaderConst(int id, const cVec3* values, int count) {
    int location = ConstLocation(id);
    if (location >= 0 && values && count > 0) glUniform3fv(location, count, &values->x);
}
void cRenderGL::SetShaderConst(int id, const cVec4* values, int count) {
    int location = ConstLocation(id);
    if (location >= 0 && values && count > 0) glUniform4fv(location, count, &values->x);
}

// Viewer-dependent constants need a viewer; without one they are left as
// they were rather than read through a null pointer.
// An orthographic viewer has no eye point: shaders get a point far back
// along the view direction, so eye vectors come out parallel.
static void SendViewerPos(int location, const cViewer& viewer) {
    cVec3 pos = viewer.Ortho ? viewer.Forward * -100000000.0f : viewer.Pos;
    glUniform3f(location, pos.x, pos.y, pos.z);
}

static void SendAutoConst(const cRenderGL_SHADER::AutoConst& constant, const cViewer* viewer) {
    using A = cRender::AutoConst;
    int location = constant.Location;
    switch (constant.Index) {
        case A::WorldMatrix: SendMatrix4(location, *cRender::GetWorldMatrix()); return;
        case A::WorldMatrixInverse: SendMatrix4(location, *cRender::GetWorldMatrixInverse()); return;
        case A::NormalMatrix: SendMatrix3(location, *cRender::GetNormalMatrix()); return;
        case A::TimeSec: glUniform1f(location, cTimer::GetTimeSec()); return;
        case A::FrameTimeSec: glUniform1f(location, cTimer::GetFrameTimeSec()); return;
        case A::TextureMatrix0:
        case A::TextureMatrix1:
        case A::TextureMatrix2:
        case A::TextureMatrix3:
            SendMatrix4(location, *cRender::GetTextureMatrix(constant.Index - A::TextureMatrix0));
            return;
    }
    if (!viewer) return;
    float width = viewer->Viewport.Right - viewer->Viewport.Left;
    float height = viewer->Viewport.Bottom - viewer->Viewport.Top;
    switch (constant.Index) {
        case A::ViewportWidth: glUniform1f(location, width); return;
        case A::ViewportHeight: glUniform1f(location, height); return;
        case A::ViewportInvWidth: glUniform1f(location, 1.0f / width); return;
        case A::ViewportInvHeight: glUniform1f(location, 1.0f / height); return;
        case A::ViewerPos: SendViewerPos(location, *viewer); return;
        case A::WorldViewMatrix: SendMatrix4(location, *cRender::GetWorldMatrix() * viewer->View); return;
        case A::ViewProjectionMatrix: SendMatrix4(location, viewer->ViewProj); return;
        case A::WorldViewProjectionMatrix:
            SendMatrix4(location, *cRender::GetWorldMatrix() * viewer->ViewProj);
            return;
        case A::ProjectionMatrix: SendMatrix4(location, viewer->Proj); return;
        case A::ScreenMatrix: SendMatrix4(location, viewer->ViewportMat); return;
        case A::ScreenMatrixInverse: SendMatrix4(location, viewer->ViewportMatInverse); return;
        case A::NormalViewMatrix:
            SendMatrix3(location, *cRender::GetNormalMatrix() * viewer->View.GetMat3());
            return;
    }
}

void cRenderGL::SetShaderAutoConstants() {
    const cRenderGL_SHADER* shader = CurrentShader();
    if (!shader) return;
    const cViewer* viewer = cRender::GetViewer();
    for (int i = 0; i < shader->AutoConsts.Count(); i++) SendAutoConst(shader->AutoConsts[i], viewer);
}

}  // namespace orvex

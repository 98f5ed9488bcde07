/*
 * Turns shader source into a linked GL program and looks up its uniforms. Build replaces the held
 * program only after both stages and the link have succeeded, so a failed rebuild leaves the
 * previous one usable. Uniform caches locations by name until the next successful Build.
 */
#include "platform/render/gl_program.h"

#include <vector>

namespace drav::render {

GLuint CompileShaderStage(GLenum stage, std::string_view body, GlDialect dialect,
                          std::string* error) {
    std::string text = ComposeShader(body, dialect);
    const char* src = text.c_str();
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // Holds at least one zeroed char, so log.data() is a valid empty string even when the
        // driver reports no log.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        if (error) *error = log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const ShaderSource& source, GlDialect dialect, std::string* error) {
    std::string stageError;
    GLuint vs = CompileShaderStage(GL_VERTEX_SHADER, source.vertex, dialect, &stageError);
    if (!vs) {
        if (error) *error = std::string(source.name) + " vertex: " + stageError;
        return false;
    }
    GLuint fs = CompileShaderStage(GL_FRAGMENT_SHADER, source.fragment, dialect, &stageError);
    if (!fs) {
        // The vertex stage has already compiled and would leak on this early return.
        glDeleteShader(vs);
        if (error) *error = std::string(source.name) + " fragment: " + stageError;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        if (error) *error = std::string(source.name) + " link: " + log.data();
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    // Locations belong to the program they were queried from, so the old ones must not survive the
    // swap.
    uniforms_.clear();
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A result of −1 is cached too, so an absent name is looked up once.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace drav::render

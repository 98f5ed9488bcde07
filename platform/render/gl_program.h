#pragma once

#include "platform/render/shaders.h"

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace drav::render {

/// A linked GL program with cached uniform locations. Needs a current GL context.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links `source` as `dialect`; on failure returns false and puts the
    /// compiler's log in `error`.
    bool Build(const ShaderSource& source, GlDialect dialect, std::string* error);
    bool valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }
    /// The location of a uniform (−1 when the program has none of that name).
    GLint Uniform(const char* name);

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

/// Compiles one stage; 0 and the log in `error` on failure.
GLuint CompileShaderStage(GLenum stage, std::string_view body, GlDialect dialect,
                          std::string* error);

}  // namespace drav::render

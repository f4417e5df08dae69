/*
 * Builds GL programs from shader text and, where program binaries are available, saves compiling
 * by reloading one kept earlier. BuildProgram forms a key from the text and attribute names and
 * asks FromCache for it; on a miss it compiles, links and passes the result to Keep. A failed
 * compile or link is logged and returns 0, with the shaders and program made so far deleted. The
 * functions work on the current GL context, and the caller owns the returned program.
 */
#include "platform/render/GlCommon.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ProgramCache.h"

namespace {
GLuint Compile(GLenum kind, const std::string& source, const char* what) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("GlRenderer: the ") + what + " shader does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

#if !defined(__EMSCRIPTEN__)
// Clears the error flags a refused binary or an unknown query leaves (bounded: a lost context
// may report itself for ever).
void DrainErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

// The kept binary for `source` as a linked program, or 0 when there is none or the driver
// refuses it (another driver build, a damaged binary): then it is dropped and compiled again.
GLuint FromCache(gl::ProgramCache& cache, const std::string& source) {
  const gl::ProgramCache::Entry* kept = cache.Find(source);
  if (!kept) return 0;
  GLuint program = glCreateProgram();
  glProgramBinary(program, kept->format, kept->binary.data(), GLsizei(kept->binary.size()));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // Flags left by a refused binary would otherwise reach the glGetError check in Keep and stop the
  // recompiled program from being stored.
  DrainErrors();
  if (ok) return program;
  glDeleteProgram(program);
  cache.Drop(source);
  return 0;
}

void Keep(gl::ProgramCache& cache, std::string source, GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  // No length means the driver offers no binary; the program itself still works and just goes
  // unkept.
  if (length <= 0) return;
  std::vector<uint8_t> binary(static_cast<size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  if (written <= 0 || glGetError() != GL_NO_ERROR) return;
  // The driver may write fewer bytes than it announced, so the unused tail is cut off.
  binary.resize(size_t(written));
  cache.Put(std::move(source), uint32_t(format), std::move(binary));
}
#endif
}  // namespace

GLuint gl::BuildProgram(bool gles, const char* vertex, const char* fragment,
                        std::initializer_list<const char*> attributes, const char* what, ProgramCache* cache) {
  // highp: pixel positions and angles of a full-size frame lose too much in mediump.
  const std::string head = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
#if defined(__EMSCRIPTEN__)
  cache = nullptr;  // WebGL 2 has no program binaries
#endif
  std::string source;
  if (cache) {
    // The zero bytes keep the parts apart, so the names "ab", "c" and "a", "bc" give different
    // keys. Attribute names belong in the key because their order fixes the locations inside the
    // linked binary.
    source = head + vertex + '\0' + head + fragment + '\0';
    for (const char* a : attributes) source += std::string(a) + '\0';
#if !defined(__EMSCRIPTEN__)
    if (GLuint program = FromCache(*cache, source)) {
      ++cache->reused;
      return program;
    }
#endif
  }
  GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex, what);
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment, what);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  GLuint location = 0;
  // Bindings take effect only at the next link, so they must come before it; the third name gets
  // location 2.
  for (const char* a : attributes) glBindAttribLocation(program, location++, a);
#if !defined(__EMSCRIPTEN__)
  // The hint too is read at link time, and asks the driver to keep a binary that Keep can fetch.
  if (cache) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
  glLinkProgram(program);
  // Still attached, the shaders are only marked here, and GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error(std::string("GlRenderer: the ") + what + " shader program does not link");
    glDeleteProgram(program);
    return 0;
  }
#if !defined(__EMSCRIPTEN__)
  if (cache) {
    ++cache->compiled;
    Keep(*cache, std::move(source), program);
  }
#endif
  return program;
}

std::string gl::DriverName() {
  auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, which std::string must not be built from.
    return std::string(s ? s : "");
  };
  return text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION) + "\n" +
         text(GL_SHADING_LANGUAGE_VERSION);
}

bool gl::HasProgramBinaries() {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  // Stays 0 if the context does not know the query, which then reads as no support.
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  DrainErrors();
  return formats > 0;
#endif
}

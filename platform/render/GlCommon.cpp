#include "platform/render/GlCommon.h"

#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ProgramCache.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {
// A program whose compile and link were asked for and not yet checked. Checking is what waits
// for the driver; the browser's GL compiles in its GPU process meanwhile.
struct Started {
  GLuint vs = 0, fs = 0, program = 0;
};

// Started ahead by StartProgram, by the program's whole text, until BuildProgram takes them.
std::map<std::string, Started>& StartedPrograms() {
  static std::map<std::string, Started> started;
  return started;
}

std::string ProgramText(const std::string& head, const char* vertex, const char* fragment,
                        std::initializer_list<const char*> attributes) {
  std::string text = head + vertex + '\0' + head + fragment + '\0';
  for (const char* a : attributes) text += std::string(a) + '\0';
  return text;
}

std::string Head(bool gles) {
  // highp: pixel positions and angles of a full-size frame lose too much in mediump.
  return gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

GLuint Shader(GLenum kind, const std::string& source) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  return s;
}

Started Start(const std::string& head, const char* vertex, const char* fragment,
              std::initializer_list<const char*> attributes, bool retrievable) {
  Started p;
  p.vs = Shader(GL_VERTEX_SHADER, head + vertex);
  p.fs = Shader(GL_FRAGMENT_SHADER, head + fragment);
  p.program = glCreateProgram();
  glAttachShader(p.program, p.vs);
  glAttachShader(p.program, p.fs);
  GLuint location = 0;
  for (const char* a : attributes) glBindAttribLocation(p.program, location++, a);
#if !defined(__EMSCRIPTEN__)
  if (retrievable) glProgramParameteri(p.program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
  (void)retrievable;
#endif
  glLinkProgram(p.program);
  return p;
}

bool Compiled(GLuint shader, const char* what) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  Log::Error(std::string("GlRenderer: the ") + what + " shader does not compile: " + log);
  return false;
}

// The linked program, or 0 with the error lines of what failed; the shaders go either way.
GLuint Finish(const Started& p, const char* what) {
  const bool vertexOk = Compiled(p.vs, what);
  const bool fragmentOk = Compiled(p.fs, what);
  GLint ok = 0;
  if (vertexOk && fragmentOk) glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
  glDeleteShader(p.vs);
  glDeleteShader(p.fs);
  if (ok) return p.program;
  if (vertexOk && fragmentOk) Log::Error(std::string("GlRenderer: the ") + what + " shader program does not link");
  glDeleteProgram(p.program);
  return 0;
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

void gl::StartProgram(bool gles, const char* vertex, const char* fragment,
                      std::initializer_list<const char*> attributes) {
  const std::string head = Head(gles);
  std::string text = ProgramText(head, vertex, fragment, attributes);
  if (StartedPrograms().count(text)) return;
  StartedPrograms().emplace(std::move(text), Start(head, vertex, fragment, attributes, false));
}

bool gl::StartedProgramsReady() {
#if defined(__EMSCRIPTEN__)
  // Only KHR_parallel_shader_compile can tell without waiting; without it, ready is the guess.
  constexpr GLenum kCompletionStatus = 0x91B1;  // COMPLETION_STATUS_KHR
  const bool canAsk = EM_ASM_INT({ return GLctx && GLctx.getExtension("KHR_parallel_shader_compile") ? 1 : 0; }) != 0;
  if (!canAsk) return true;
  for (const auto& [text, p] : StartedPrograms()) {
    GLint done = 0;
    glGetProgramiv(p.program, kCompletionStatus, &done);
    if (!done) return false;
  }
#endif
  return true;
}

GLuint gl::BuildProgram(bool gles, const char* vertex, const char* fragment,
                        std::initializer_list<const char*> attributes, const char* what, ProgramCache* cache) {
  const std::string head = Head(gles);
#if defined(__EMSCRIPTEN__)
  cache = nullptr;  // WebGL 2 has no program binaries
#endif
  std::string source = ProgramText(head, vertex, fragment, attributes);
  if (auto started = StartedPrograms().find(source); started != StartedPrograms().end()) {
    const Started p = started->second;
    StartedPrograms().erase(started);
    return Finish(p, what);
  }
#if !defined(__EMSCRIPTEN__)
  if (cache) {
    if (GLuint program = FromCache(*cache, source)) {
      ++cache->reused;
      return program;
    }
  }
#endif
  const GLuint program = Finish(Start(head, vertex, fragment, attributes, cache != nullptr), what);
#if !defined(__EMSCRIPTEN__)
  if (program && cache) {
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

#include "platform/render/GlCommon.h"

#include <string>

#include "platform/core/Log.h"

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
}  // namespace

GLuint gl::BuildProgram(bool gles, const char* vertex, const char* fragment,
                        std::initializer_list<const char*> attributes, const char* what) {
  // highp: pixel positions and angles of a full-size frame lose too much in mediump.
  const std::string head = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex, what);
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
  for (const char* a : attributes) glBindAttribLocation(program, location++, a);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error(std::string("GlRenderer: the ") + what + " shader program does not link");
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

#pragma once
// GL entry points and the shader building every GL pass of the renderer shares. Shader bodies
// are written without a version line, in what GL 3.3 core and GLES 3.0 have in common; the
// line (and the GLES precision) is prepended when the context is known.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>  // WebGL 2
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

#include <initializer_list>
#include <string>

namespace gl {
class ProgramCache;

/// Compiles and links a program; `attributes` are bound to locations 0, 1, 2... in order.
/// With a cache, a binary kept for the same text is loaded instead, and a program compiled
/// is kept in it. Returns 0 with an error line naming `what` on failure.
GLuint BuildProgram(bool gles, const char* vertex, const char* fragment, std::initializer_list<const char*> attributes,
                    const char* what, ProgramCache* cache = nullptr);
/// Asks for a program's compile and link without waiting for them, so the GL (the browser's,
/// in its GPU process) works on them while the caller goes on; BuildProgram of the same program
/// later only checks the result. Its errors are BuildProgram's to report.
void StartProgram(bool gles, const char* vertex, const char* fragment, std::initializer_list<const char*> attributes);
/// False while a started program is still being compiled, where the GL can say so without
/// waiting (KHR_parallel_shader_compile); true otherwise.
bool StartedProgramsReady();
/// The GL's vendor, renderer and version, one a line, for keying binaries to the driver.
std::string DriverName();
/// True when the GL can hand out and take back program binaries.
bool HasProgramBinaries();
}  // namespace gl

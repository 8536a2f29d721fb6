/*
 * Builds shader programs, describes vertex attributes and sets up framebuffers to draw into. The
 * functions work through OpenGL's current bindings, so their order matters: a surface binds its
 * framebuffer before it attaches anything, and an attribute reads from whichever array buffer is
 * bound when it is declared.
 */
#include "engine/render/gpu/gl.h"

#include <fmt/format.h>

#include "engine/render/window.h"

namespace engine::gl {
namespace {

// The version has to be the first line of the source, so the defines come after it.
void AttachShader(GLuint program, GLenum stage, std::string_view defines, std::string_view body) {
  const std::string source = fmt::format("#version 300 es\nprecision highp float;\n{}\n{}", defines, body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  // Deleting an attached shader only marks it: it goes with the program, and its status and log
  // can still be read below.
  glDeleteShader(shader);

  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return;
  char log[1024] = "";
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  throw DisplayError(fmt::format("The graphics driver cannot compile a shader ({}).", log));
}

}  // namespace

Program::Program(std::string_view vertex, std::string_view fragment, std::string_view defines)
    : _name(glCreateProgram()) {
  AttachShader(_name, GL_VERTEX_SHADER, defines, vertex);
  AttachShader(_name, GL_FRAGMENT_SHADER, defines, fragment);
  glLinkProgram(_name);
  GLint linked = 0;
  glGetProgramiv(_name, GL_LINK_STATUS, &linked);
  if (!linked) throw DisplayError("The graphics driver cannot link a shader.");
}

void Attribute(GLuint location, int components, GLenum type, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  // Every type but float is normalised, so an unsigned byte of 255 arrives as 1.0.
  glVertexAttribPointer(location, components, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

void BindClamped(const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default filter expects mipmaps, and a texture with a single level would count as
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Enable(GLenum capability, bool on) { (on ? glEnable : glDisable)(capability); }

Surface::Surface(glm::ivec2 size, int samples) : size(size) {
  Bind();
  Attach(GL_COLOR_ATTACHMENT0, _color, GL_RGBA8, samples);
  Attach(GL_DEPTH_ATTACHMENT, _depth, GL_DEPTH_COMPONENT24, samples);
}

Surface::Surface(glm::ivec2 size, const Texture& color) : size(size) {
  Bind();
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  Attach(GL_DEPTH_ATTACHMENT, _depth, GL_DEPTH_COMPONENT24, 0);
}

// The depth borrowed must be single-sampled like the texture, or the framebuffer is incomplete.
// This surface's own renderbuffers get no storage.
Surface::Surface(const Texture& color, const Surface& depthOf) : size(depthOf.size) {
  Bind();
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthOf._depth);
}

// Attaches to the bound framebuffer. Zero samples give ordinary storage without multisampling.
void Surface::Attach(GLenum attachment, const Renderbuffer& buffer, GLenum format, int samples) const {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

void Surface::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, size.x, size.y);
}

// Multisampled colour is resolved on the way, which needs equal rectangles on both sides.
// Afterwards reading and drawing are bound to different framebuffers, so Bind must come before
// drawing here again.
void Surface::CopyColorTo(GLuint framebuffer) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace engine::gl

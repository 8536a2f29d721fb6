#pragma once

#include <GLES3/gl3.h>

#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"

/// Owners of OpenGL's objects. All must go before their context does.
namespace engine::gl {

template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Name {
 public:
  Name() { Generate(1, &_name); }
  ~Name() { Delete(1, &_name); }
  Name(Name&& other) noexcept : _name(std::exchange(other._name, 0)) {}
  Name& operator=(Name&& other) noexcept {
    std::swap(_name, other._name);
    return *this;
  }

  operator GLuint() const { return _name; }

 private:
  GLuint _name = 0;
};

using Buffer = Name<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Name<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Name<glGenRenderbuffers, glDeleteRenderbuffers>;
using Texture = Name<glGenTextures, glDeleteTextures>;
using VertexArray = Name<glGenVertexArrays, glDeleteVertexArrays>;

class Program {
 public:
  /// `defines` goes before both sources. Throws DisplayError.
  Program(std::string_view vertex, std::string_view fragment, std::string_view defines = "");
  ~Program() { glDeleteProgram(_name); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Use() const { glUseProgram(_name); }
  // These need the program in use.
  void Set(const char* uniform, float value) const { glUniform1f(Find(uniform), value); }
  void Set(const char* uniform, Vec2 value) const { glUniform2fv(Find(uniform), 1, &value.x); }
  void Set(const char* uniform, Vec3 value) const { glUniform3fv(Find(uniform), 1, &value.x); }
  void Set(const char* uniform, Vec4 value) const { glUniform4fv(Find(uniform), 1, &value.x); }
  void Set(const char* uniform, const Mat4& value) const { glUniformMatrix4fv(Find(uniform), 1, false, &value[0].x); }

 private:
  GLint Find(const char* uniform) const { return glGetUniformLocation(_name, uniform); }

  GLuint _name;
};

/// Binds the buffer and replaces what it holds.
template <class T>
void Fill(GLenum target, const Buffer& buffer, const std::vector<T>& items, GLenum usage) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), usage);
}

/// Feeds a vertex attribute from the bound buffer. Bytes are read as fractions.
void Attribute(GLuint location, int components, GLenum type, std::size_t stride, std::size_t offset);
/// Binds the texture, with linear filtering and no repetition.
void BindClamped(const Texture& texture);
void Enable(GLenum capability, bool on);

/// Something to draw into, with a depth buffer.
class Surface {
 public:
  Surface(glm::ivec2 size, int samples);
  /// Draws into a texture of that size.
  Surface(glm::ivec2 size, const Texture& color);
  /// Draws into a texture of the other's size, and into the other's depth, which must outlive it.
  Surface(const Texture& color, const Surface& depthOf);

  /// For drawing and reading, all over.
  void Bind() const;
  void CopyColorTo(GLuint framebuffer) const;
  GLuint Id() const { return _framebuffer; }

  const glm::ivec2 size;

 private:
  void Attach(GLenum attachment, const Renderbuffer& buffer, GLenum format, int samples) const;

  Framebuffer _framebuffer;
  Renderbuffer _color;
  Renderbuffer _depth;
};

}  // namespace engine::gl

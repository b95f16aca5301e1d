#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "render/gl/gl.h"

namespace render {

// Image textures by the UI's texture names, loaded from the content folder once (PNG and the
// other formats stb_image reads) and released with the cache. A name that names no readable
// file draws as plain white, with one warning.
class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(uint32_t id, const std::string& name);
    GLuint White() const { return white_; }

  private:
    GLuint Load(const std::string& name);

    GLuint white_ = 0;
    std::unordered_map<uint32_t, GLuint> textures_;
};

}  // namespace render

/*
 * Maps texture ids to GL textures, filled on demand: Get answers from the map or has Load find and
 * decode a file, which MakeTexture uploads. A failed load is stored as the shared white texture,
 * so an id is searched for and warned about once.
 */
#include "render/texture_cache.h"

#include <algorithm>
#include <filesystem>

#include <stb/stb_image.h>

#include "host/core/log.h"
#include "host/core/resources.h"
#include "render/gl/gl_setup.h"

namespace render {

namespace {

GLuint MakeTexture(int width, int height, const unsigned char* rgba) {
    const GLuint texture = NewTexture(GL_LINEAR_MIPMAP_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter reads mipmaps; without the full chain the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

}  // namespace

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white);
}

TextureCache::~TextureCache() {
    for (const auto& [id, texture] : textures_) {
        // Several ids may share white_, which is deleted once, below.
        if (texture != white_) glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &white_);
}

// The id alone is the key: `name` counts only at an id's first request. Id 0 means no image.
GLuint TextureCache::Get(uint32_t id, const std::string& name) {
    if (id == 0) return white_;
    const auto found = textures_.find(id);
    if (found != textures_.end()) return found->second;
    const GLuint texture = Load(name);
    textures_.emplace(id, texture);
    return texture;
}

GLuint TextureCache::Load(const std::string& name) {
    namespace fs = std::filesystem;
    // Texture names come from data files, so they are looked up only below the content folder.
    const fs::path relative(name);
    // Refuses an empty or absolute name and any ".." part, so "a/../b" fails although it would
    // stay inside.
    const bool inside = !relative.empty() && relative.is_relative() &&
                        std::none_of(relative.begin(), relative.end(),
                                     [](const fs::path& part) { return part == ".."; });
    const fs::path folder = host::Resources::ContentFolder();
    // "icon" is tried as icon, icon.png, then textures/icon.png; a file that does not decode
    // passes the turn to the next.
    for (const fs::path& resolved :
         {folder / name, folder / (name + ".png"), folder / "textures" / (name + ".png")}) {
        if (!inside || !fs::is_regular_file(resolved)) continue;
        int width = 0;
        int height = 0;
        int channels = 0;
        // The 4 makes stb return RGBA whatever the file holds, as MakeTexture expects.
        unsigned char* pixels = stbi_load(resolved.c_str(), &width, &height, &channels, 4);
        if (pixels == nullptr) continue;
        const GLuint texture = MakeTexture(width, height, pixels);
        stbi_image_free(pixels);
        return texture;
    }
    host::Log::Warning("No texture named \"" + name + "\" in the content folder; it draws white.");
    return white_;
}

}  // namespace render

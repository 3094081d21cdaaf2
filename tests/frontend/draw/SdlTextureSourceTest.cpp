// The desktop's textures for the draw lists: each reference the lists get
// names a live SDL texture in the table until its cache lets it go, a key
// changes with the pixels, and the cell tile is drawn once per cell size.
#include "frontend/draw/SdlTextureSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "draw/BoardPainter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RawImageDisplay.h"
#include "frontend/window/SdlContext.h"
#include "frontend/window/SdlHandles.h"
#include "support/GameFixture.h"

namespace frontend {
namespace {

class SdlTextureSourceTest : public ::testing::Test {
protected:
    SdlContext sdl{0};
    SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    engine::Log log;
    SdlTextureSource textures{renderer.get(), log};

    int widthOf(draw::TextureRef texture) const {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(textures.table().get(texture.id), nullptr, nullptr, &width, &height);
        return width;
    }
};

TEST_F(SdlTextureSourceTest, TheCellTileIsDrawnOncePerCellSize) {
    const draw::TextureSource::CellTile tile = textures.cellTile(40.0f);
    ASSERT_TRUE(tile.texture);
    EXPECT_EQ(tile.pixels, draw::BoardPainter::tilePixels(40.0f));
    EXPECT_EQ(widthOf(tile.texture), tile.pixels);
    const draw::TextureSource::CellTile again = textures.cellTile(40.0f);
    EXPECT_EQ(again.texture, tile.texture);
    EXPECT_EQ(again.pixels, tile.pixels);
    const draw::TextureSource::CellTile larger = textures.cellTile(60.0f);
    ASSERT_TRUE(larger.texture);
    EXPECT_NE(larger.texture.key, tile.texture.key);
    EXPECT_EQ(widthOf(larger.texture), draw::BoardPainter::tilePixels(60.0f));
    // Cells too small for a tile are drawn shape by shape.
    EXPECT_FALSE(textures.cellTile(0.0f).texture);
}

TEST_F(SdlTextureSourceTest, TextTexturesLiveUntilTheyGoUnused) {
    const auto pieces = textures.textPieces("Level 1", 24, true);
    ASSERT_EQ(pieces.size(), 1u);
    const draw::TextureRef text = pieces.front().texture;
    ASSERT_NE(textures.table().get(text.id), nullptr);
    EXPECT_EQ(widthOf(text), pieces.front().texels.x);
    EXPECT_FLOAT_EQ(pieces.front().size.x, static_cast<float>(pieces.front().texels.x));
    EXPECT_FLOAT_EQ(textures.textWidth("Level 1", 24, true), pieces.front().size.x);
    EXPECT_EQ(textures.textPieces("Level 1", 24, true).front().texture, text);
    // Hundreds of layouts later, a text no layout asked for is let go.
    for (int i = 0; i < 1000; ++i) textures.forgetUnused();
    EXPECT_EQ(textures.table().get(text.id), nullptr);
    EXPECT_NE(textures.textPieces("Level 1", 24, true).front().texture, text);
}

TEST_F(SdlTextureSourceTest, APicturesKeyChangesWithItsPixels) {
    GameFixture game("snakegrid-level 1\nsize 4 1\nexit 3,0 right\nsnake 1 2,0 1,0 0,0\n");
    auto& display = game.scene().createObject("Picture").addComponent<engine::RawImageDisplay>();
    display.setPixels(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200));
    const draw::TextureSource::Picture first = textures.picture(display);
    ASSERT_TRUE(first.texture);
    EXPECT_EQ(first.texels, glm::ivec2(4, 2));
    EXPECT_EQ(textures.picture(display).texture, first.texture) << "the same pixels";

    display.setPixels(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 100));
    const draw::TextureSource::Picture frame = textures.picture(display);
    EXPECT_EQ(frame.texture.id, first.texture.id) << "a frame of the same size, uploaded in place";
    EXPECT_NE(frame.texture.key, first.texture.key);

    display.setPixels(8, 2, std::vector<std::uint8_t>(8 * 2 * 4, 100));
    const draw::TextureSource::Picture wider = textures.picture(display);
    EXPECT_EQ(widthOf(wider.texture), 8);
    EXPECT_EQ(wider.texels, glm::ivec2(8, 2));
    EXPECT_NE(wider.texture.key, frame.texture.key);

    // A picture no layout drew is let go at the next one.
    textures.forgetUnused();
    textures.forgetUnused();
    EXPECT_EQ(textures.table().get(wider.texture.id), nullptr);
}

}  // namespace
}  // namespace frontend

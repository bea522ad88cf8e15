// DroppingGL: the OpenGL device, able to drop immediate draws before they
// reach GL, so a benchmark can count the engine's own allocations of a frame
// apart from the driver's (Mesa allocates when glBufferData streams a draw).
#pragma once

#include "render/cRender.h"
#include "render/cRenderGL.h"

class DroppingGL : public orvex::cRenderGL {
public:
    static inline bool Drop = false;
    void DrawArrays(orvex::cTopology::Enum topology, const void* vertices, int count) override {
        if (!Drop) cRenderGL::DrawArrays(topology, vertices, count);
    }
    void DrawIndexed(orvex::cTopology::Enum topology, const void* vertices, int vertexCount, const void* indices,
                     int indexCount, int indexSize) override {
        if (!Drop) cRenderGL::DrawIndexed(topology, vertices, vertexCount, indices, indexCount, indexSize);
    }
    static orvex::cRender::Stub* Create() { return new DroppingGL; }
};

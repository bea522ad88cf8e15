// The OpenGL device, able to drop immediate draws before they reach GL: a
// frame run with Drop set shows the engine's own heap allocations without
// the driver's (Mesa allocates when glBufferData streams a draw). Install it
// with cRender::SetBackEndFactory(CreateDroppingGL) before cRender::Init.
#pragma once

#include "render/cRenderGL.h"

/*
================================================================================
DroppingGL
================================================================================
*/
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
};

inline orvex::cRender::Stub* CreateDroppingGL() { return new DroppingGL; }

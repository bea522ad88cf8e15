// Reading back what the 2D drawing handed to the recording back end: the
// vertices and indices of a draw, and the shader it used.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/RecordingRender.h"

namespace orvex_test {

template <class Vertex>
std::vector<Vertex> VerticesOf(const RecordingRender::Draw& draw) {
    std::vector<Vertex> vertices(draw.Vertices.size() / sizeof(Vertex));
    if (!vertices.empty()) memcpy(vertices.data(), draw.Vertices.data(), vertices.size() * sizeof(Vertex));
    return vertices;
}

inline std::vector<int> IndicesOf(const RecordingRender::Draw& draw) {
    std::vector<int> indices(draw.Indices.size() / sizeof(int));
    if (!indices.empty()) memcpy(indices.data(), draw.Indices.data(), indices.size() * sizeof(int));
    return indices;
}

inline std::string ShaderOf(const RecordingRender& render, const RecordingRender::Draw& draw) {
    if (draw.Shader < 0 || draw.Shader >= int(render.Shaders.size())) return "";
    const RecordingRender::Shader& s = render.Shaders[draw.Shader];
    return s.Defines.empty() ? s.Name : s.Name + " [" + s.Defines + "]";
}

}  // namespace orvex_test

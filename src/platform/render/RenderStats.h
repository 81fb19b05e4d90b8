#pragma once
// What the last frame drew, for the benchmark and the curious.
namespace bh {

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int particles = 0;
  int ribbons = 0;     // trails and lines
  double seconds = 0;  // CPU time of the last render pass, submission included
};

}  // namespace bh

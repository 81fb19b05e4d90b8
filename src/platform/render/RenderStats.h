#pragma once
// What the last frame drew, for the benchmark and the curious.
namespace bh {

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int particles = 0;
  double seconds = 0;  // CPU time of the last render pass, submission included
};

}  // namespace bh

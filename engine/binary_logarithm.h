#pragma once

namespace quorvel::engine {

// log2(x) for a positive, normal, finite x, to within a few units in the last
// place. The strength figures take their logarithms here rather than from
// std::log2, which lives in the C maths library: quorvel-cli then loads no
// shared library but the C library when it starts.
double binaryLogarithm(double x);

}  // namespace quorvel::engine

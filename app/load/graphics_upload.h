#pragma once
// Whether loaded data go to the graphics card: only a caller whose views will draw them has a
// context to put them in; the batch output without a window has none.

namespace kelvora {

enum class GraphicsUpload { None, ToGraphicsCard };

} // namespace kelvora

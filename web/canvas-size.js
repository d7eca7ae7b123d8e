// Setting a canvas's size empties it and makes its WebGL drawing buffer again, even at the
// size it already has, which costs a slow phone tens of milliseconds for a screen's worth of
// pixels. SDL's window sets the canvas to 1 x 1 for a moment, to learn whether CSS sizes it,
// and then to the size the page already gave it. The page's CSS does size the canvas, and
// SDL uses that answer only for a resizable or high-density window, which the page never
// asks for: so the moment at 1 x 1 is left out, and a size the canvas has is left alone.
mergeInto(LibraryManager.library, {
  emscripten_set_canvas_element_size__sig: 'iiii',
  emscripten_set_canvas_element_size__deps: ['$findCanvasEventTarget'],
  emscripten_set_canvas_element_size: function (target, width, height) {
    var canvas = findCanvasEventTarget(target);
    if (!canvas) return -4;
    if (width === 1 && height === 1) return 0;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    return 0;
  },
});

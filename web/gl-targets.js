// SDL's renderer asks WebGL whether its framebuffer is complete every time it draws into a
// texture: at least once a frame, for the texture that keeps the picture, and once for each
// canvas it paints. Each answer is a round trip to the browser's GPU process that waits for all
// the drawing sent before it, a stall of milliseconds on a slow phone. A framebuffer whose one
// colour attachment is a given texture stays complete as long as that texture's storage stays
// as it was, and SDL sets a texture's storage once, when it makes it (ids are never reused:
// emscripten counts them up). So WebGL is asked once for each framebuffer and texture, and the
// answer, when complete, is remembered; anything else is asked every time.
mergeInto(LibraryManager.library, {
  emscripten_glFramebufferTexture2D__sig: 'viiiii',
  emscripten_glFramebufferTexture2D__deps: ['$GL'],
  emscripten_glFramebufferTexture2D: function (target, attachment, textarget, texture, level) {
    var image = GL.textures[texture];
    GLctx.framebufferTexture2D(target, attachment, textarget, image, level);
    var framebuffer = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (!framebuffer) return;
    // Only a texture's first level as the first colour attachment is remembered.
    framebuffer.aircupColour = attachment === 0x8CE0 /* COLOR_ATTACHMENT0 */ && textarget === 0x0DE1 /* TEXTURE_2D */ &&
      level === 0 ? image : null;
  },
  // Another attachment could make a framebuffer incomplete: what was known of it goes.
  emscripten_glFramebufferRenderbuffer__sig: 'viiii',
  emscripten_glFramebufferRenderbuffer__deps: ['$GL'],
  emscripten_glFramebufferRenderbuffer: function (target, attachment, renderbuffertarget, renderbuffer) {
    GLctx.framebufferRenderbuffer(target, attachment, renderbuffertarget, GL.renderbuffers[renderbuffer]);
    var framebuffer = GLctx.getParameter(0x8CA6);
    if (framebuffer) framebuffer.aircupComplete = null;
  },
  emscripten_glCheckFramebufferStatus__sig: 'ii',
  emscripten_glCheckFramebufferStatus: function (target) {
    var complete = 0x8CD5;  // FRAMEBUFFER_COMPLETE
    var framebuffer = target === 0x8D40 /* FRAMEBUFFER */ ? GLctx.getParameter(0x8CA6) : null;
    var image = framebuffer && framebuffer.aircupColour;
    if (image && framebuffer.aircupComplete && framebuffer.aircupComplete.has(image)) return complete;
    var status = GLctx.checkFramebufferStatus(target);
    if (image && status === complete) (framebuffer.aircupComplete = framebuffer.aircupComplete || new WeakSet()).add(image);
    return status;
  },
});

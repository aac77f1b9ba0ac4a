// Page helpers of the compiler's own library that SDL's browser audio and timers call from their
// inline JavaScript, which the linker cannot see on its own.
mergeInto(LibraryManager.library, {
  nb_keep_page_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  nb_keep_page_helpers: function () {},
});

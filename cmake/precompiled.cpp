// The one source of the targets that make the shared precompiled headers (cmake/Garavio.cmake):
// the headers are what they build, so there is nothing to compile here.

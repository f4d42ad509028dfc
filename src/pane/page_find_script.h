#pragma once
// The script find in page runs in the page, in a world of our own. It keeps its state in an own
// property of that world's window and takes every DOM function from the prototypes, so that no
// name a page defines (an element with id="__orvikFind", <img name="body">, a form's fields
// named like its methods) can stand in for ours.
//
// window.__orvikFind, once the script ran:
//   read(limit) -> {text, view}  the page's visible text (blocks joined by line ends), at most
//                                limit characters, and where in it the view begins
//   mark([[match, start, length], ...])  marks those matches, in any order
//   current(match)               the current match: drawn apart and scrolled to
//   clearMarks()                 takes every mark out again, the text as it was
extern const char PageFindScript[];

/* Stands in for libXcursor with none of its functions and no hold on Xlib, for the restart tests'
   run without the real one. */
int tarvelEmptyLibXcursor;

/* A host's own copy of a desktop library, as hosts that bundle their
   libraries ship them, but empty: a program that loads it in place of the
   system's finds none of the symbols it needs and cannot start. */

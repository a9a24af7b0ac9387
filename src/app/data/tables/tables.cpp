// Anchor of the fixed-data library; the tables live in the files beside it.

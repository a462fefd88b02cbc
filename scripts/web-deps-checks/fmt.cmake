set(HAS_NULLPTR_WARNING "1" CACHE INTERNAL "")
set(has_std_0x_flag "1" CACHE INTERNAL "")
set(has_std_11_flag "1" CACHE INTERNAL "")

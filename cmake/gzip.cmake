# Compresses INPUT into OUTPUT as Debian wants documents: at the best level, with neither the
# file's name nor its time in the header, so that the same text always gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${INPUT} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)

# Prints what Ruby's own lexer (Ripper) finds in files, as byte offsets: per file a line
# "F index", then one line "KIND start end" per extent: C comment (also =begin ... =end),
# S string (quotes, contents, here-documents, %-literals, character literals), R regular
# expression, N number. Code inside "#{...}" counts as part of its string or expression.
# Usage: ruby ruby_ripper_extents.rb FILE...
require "ripper"

STRING_EVENTS = %i[on_tstring_beg on_tstring_end on_heredoc_beg on_heredoc_end on_CHAR on_backtick
                   on_qwords_beg on_words_beg on_qsymbols_beg on_symbols_beg on_label_end].freeze
COMMENT_EVENTS = %i[on_comment on_embdoc_beg on_embdoc on_embdoc_end].freeze
NUMBER_EVENTS = %i[on_int on_float on_rational on_imaginary].freeze

ARGV.each_with_index do |path, index|
  puts "F #{index}"
  source = File.binread(path).force_encoding(Encoding::UTF_8)
  line_starts = [0]
  source.each_line { |line| line_starts << line_starts.last + line.bytesize }
  regexp_depth = 0
  interpolations = []
  begin
    tokens = Ripper.lex(source)
  rescue StandardError
    next
  end
  (tokens || []).each do |(line, column), event, text|
    start = line_starts[line - 1] + column
    finish = start + text.bytesize
    kind = case event
           when *COMMENT_EVENTS then "C"
           when *NUMBER_EVENTS then "N"
           when :on_regexp_beg
             regexp_depth += 1
             "R"
           when :on_regexp_end
             regexp_depth -= 1 if regexp_depth.positive?
             "R"
           when :on_tstring_content then regexp_depth.positive? ? "R" : "S"
           when *STRING_EVENTS then "S"
           when :on_symbeg then text.size > 1 ? "S" : nil
           end
    case event
    when :on_embexpr_beg then interpolations.push(regexp_depth.positive? ? "R" : "S")
    when :on_embexpr_end then kind = interpolations.pop
    end
    kind = interpolations.last unless interpolations.empty?
    puts "#{kind} #{start} #{finish}" if kind
  end
end

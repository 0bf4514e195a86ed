-- The operators' content: catalogues of what may be installed, lexicons,
-- dictionaries, indexes of verses. Every caller reads them; only the service
-- role writes them.

create table public.bible_audio_catalog (
  id text not null primary key,
  translation text,
  name text,
  reader text,
  license text,
  base_url text,
  cover_url text,
  file_size_bytes bigint,
  sort_order bigint,
  version bigint
);

create table public.hymnal_catalog (
  id text not null primary key,
  name text,
  short_code text,
  tradition text,
  year_published bigint,
  description text,
  cover_url text,
  data_url text,
  file_size_bytes bigint,
  hymn_count bigint,
  sort_order bigint,
  version bigint
);

create table public.letter_collection_catalog (
  id text not null primary key,
  author text,
  tradition text,
  period text,
  description text,
  source text,
  source_url text,
  portrait_url text,
  data_url text,
  file_size_bytes bigint,
  audio_size_bytes double precision,
  letter_count bigint,
  sort_order bigint,
  version bigint
);

create table public.confession_catalog (
  id text not null primary key,
  title text,
  abbreviation text,
  kind text,
  tradition text,
  period text,
  source text,
  source_url text,
  description text,
  data_url text,
  audio_size_bytes double precision,
  chapter_count bigint,
  section_count bigint,
  proof_text_count bigint,
  sort_order bigint,
  version bigint
);

create table public.commentary_catalog (
  id text not null primary key,
  author text,
  category text,
  period text,
  source text,
  source_url text,
  description text,
  portrait_url text,
  data_url text,
  file_size_bytes bigint,
  sort_order bigint,
  version bigint
);

-- Which confession sections cite which verse, for verse searches.
create table public.confession_proof_index (
  id text not null primary key,
  document_id text,
  section_id text,
  book_id text,
  chapter bigint,
  verse bigint,
  sort_order bigint
);
create index confession_proof_index_verse on public.confession_proof_index (book_id, chapter, verse, sort_order);

create table public.commentary_verse_index (
  commentary_id text not null,
  book_id text not null,
  chapter bigint not null,
  verse bigint not null,
  segment_index bigint not null,
  work text,
  text text,
  primary key (commentary_id, book_id, chapter, verse, segment_index)
);
create index commentary_verse_index_verse on public.commentary_verse_index (book_id, chapter, verse);

create table public.hymn_catalog (
  id text not null,
  title text,
  first_line text,
  author text,
  meter text,
  kind text,
  score_svg_url text,
  score_map_url text,
  lyrics text,
  hymnal_short_code text not null,
  hymnal_name text,
  hymnal_tradition text,
  hymn_number text,
  tune_short_code text,
  tune_name text,
  tune_composer text,
  audio_url text,
  audio_url_piano text,
  audio_url_organ text,
  audio_url_choir text,
  audio_url_piano_choir text,
  audio_url_organ_choir text,
  status text,
  year_written bigint,
  version bigint,
  psalm_number bigint,
  hymnal_year bigint,
  tune_year bigint,
  primary key (id, hymnal_short_code)
);
create index hymn_catalog_status on public.hymn_catalog (status);

create table public.hymn_scripture_index (
  id text not null primary key,
  hymn_id text,
  book_id text,
  ref_type text,
  source text,
  chapter_start bigint,
  verse_start bigint,
  chapter_end bigint,
  verse_end bigint
);
create index hymn_scripture_index_book on public.hymn_scripture_index (book_id, chapter_start);

create table public.cross_references (
  source_book text not null,
  source_chapter bigint not null,
  source_verse bigint not null,
  target_book text not null,
  target_chapter bigint not null,
  target_verse_start bigint not null,
  target_verse_end bigint not null,
  votes bigint,
  primary key (source_book, source_chapter, source_verse, target_book, target_chapter, target_verse_start,
               target_verse_end)
);

create table public.tagged_original_text (
  source text not null,
  book_id text not null,
  chapter bigint not null,
  verse bigint not null,
  position bigint not null,
  form text,
  strong_number text,
  primary key (source, book_id, chapter, verse, position)
);
create index tagged_original_text_verse on public.tagged_original_text (book_id, chapter, verse);

-- The Strong's-numbered lexicons share one layout.
create table public.lexicon_greek_primary (
  strong_number text not null primary key,
  lemma text,
  headword text,
  gloss text,
  short_gloss text,
  short_definition text,
  definition text,
  content text,
  morphology text,
  entry text,
  body text,
  metadata jsonb
);
create table public.lexicon_greek_backup (like public.lexicon_greek_primary including all);
create table public.lexicon_greek_thayer (like public.lexicon_greek_primary including all);
create table public.lexicon_greek_lsj (like public.lexicon_greek_primary including all);
create table public.lexicon_hebrew_backup (like public.lexicon_greek_primary including all);
create table public.lexicon_hebrew_bdb (like public.lexicon_greek_primary including all);
create table public.lexicon_hebrew_primary (like public.lexicon_greek_primary including all);

create table public.latin_lemma_map (
  form text not null,
  lemma text not null,
  rank double precision,
  primary key (form, lemma)
);

create table public.lexicon_latin (
  lemma text not null,
  source_work text not null,
  headword text,
  gloss text,
  definition text,
  short_definition text,
  morphology text,
  etymology text,
  primary key (lemma, source_work)
);

create table public.latin_lemma_stats (
  lemma text not null primary key,
  total double precision,
  verse_count double precision,
  ot double precision,
  nt double precision,
  forms jsonb,
  books jsonb,
  refs jsonb
);

create table public.dictionary_entries (
  id text not null primary key,
  lang text,
  lookup_key text,
  headword text,
  pos text,
  syllables jsonb,
  pronunciation text,
  body text,
  alias_of text,
  source text
);
create index dictionary_entries_lookup on public.dictionary_entries (lang, lookup_key);

create table public.isbe_entries (
  id text not null primary key,
  headword text,
  body jsonb,
  redirect_to text,
  see_also jsonb
);

-- The operators' curated sermon videos.
create table public.journal_suggested_sermons (
  url text not null primary key,
  title text,
  speaker text,
  source text,
  passage text,
  kind text,
  sort_order bigint
);

call app_private.readable_by_anyone('public.bible_audio_catalog');
call app_private.readable_by_anyone('public.hymnal_catalog');
call app_private.readable_by_anyone('public.letter_collection_catalog');
call app_private.readable_by_anyone('public.confession_catalog');
call app_private.readable_by_anyone('public.commentary_catalog');
call app_private.readable_by_anyone('public.confession_proof_index');
call app_private.readable_by_anyone('public.commentary_verse_index');
call app_private.readable_by_anyone('public.hymn_catalog');
call app_private.readable_by_anyone('public.hymn_scripture_index');
call app_private.readable_by_anyone('public.cross_references');
call app_private.readable_by_anyone('public.tagged_original_text');
call app_private.readable_by_anyone('public.lexicon_greek_primary');
call app_private.readable_by_anyone('public.lexicon_greek_backup');
call app_private.readable_by_anyone('public.lexicon_greek_thayer');
call app_private.readable_by_anyone('public.lexicon_greek_lsj');
call app_private.readable_by_anyone('public.lexicon_hebrew_backup');
call app_private.readable_by_anyone('public.lexicon_hebrew_bdb');
call app_private.readable_by_anyone('public.lexicon_hebrew_primary');
call app_private.readable_by_anyone('public.latin_lemma_map');
call app_private.readable_by_anyone('public.lexicon_latin');
call app_private.readable_by_anyone('public.latin_lemma_stats');
call app_private.readable_by_anyone('public.dictionary_entries');
call app_private.readable_by_anyone('public.isbe_entries');
call app_private.readable_by_anyone('public.journal_suggested_sermons');

-- Topics and what links letters and hymns to them and to verses. Read by
-- everyone, written by the service role. A link row may embed the catalogue
-- row it names ("letters_catalog(title)"); the embed is a computed
-- relationship, so a link whose catalogue row is missing embeds nothing.

create table public.topic_verse_sources (
  id text not null primary key,
  topic_id text,
  book_id text,
  source text,
  status text,
  chapter bigint,
  verse bigint,
  letter_count bigint,
  author_count bigint,
  confession_count bigint
);
create index topic_verse_sources_topic on public.topic_verse_sources (topic_id);
create index topic_verse_sources_verse on public.topic_verse_sources (book_id, chapter, verse);

create table public.letters_catalog (
  id text not null primary key,
  title text,
  short_title text,
  author text,
  author_dates text,
  recipient text,
  year_written_qualifier text,
  tradition text,
  subcategory text,
  description text,
  full_text_url text,
  text_format text,
  source text,
  translator text,
  status text,
  year_written bigint,
  is_public_domain boolean
);

-- The passages each hosted letter cites.
create table public.letter_scripture_refs (
  id text not null primary key,
  letter_id text,
  section_id text,
  book_id text,
  ref_type text,
  source text,
  chapter_start bigint,
  verse_start bigint,
  chapter_end bigint,
  verse_end bigint
);
create index letter_scripture_refs_book on public.letter_scripture_refs (book_id, chapter_start);
create index letter_scripture_refs_letter on public.letter_scripture_refs (letter_id);

create table public.letter_topics (
  id text not null primary key,
  letter_id text,
  topic_id text,
  attestation_kind text,
  status text
);
create index letter_topics_topic on public.letter_topics (topic_id);
create index letter_topics_letter on public.letter_topics (letter_id);

create table public.hymn_topics (
  id text not null primary key,
  hymn_id text,
  topic_id text,
  attestation_kind text,
  status text
);
create index hymn_topics_topic on public.hymn_topics (topic_id);
create index hymn_topics_hymn on public.hymn_topics (hymn_id);
create index hymn_catalog_id on public.hymn_catalog (id);

call app_private.readable_by_anyone('public.topic_verse_sources');
call app_private.readable_by_anyone('public.letters_catalog');
call app_private.readable_by_anyone('public.letter_scripture_refs');
call app_private.readable_by_anyone('public.letter_topics');
call app_private.readable_by_anyone('public.hymn_topics');

create function public.letters_catalog(public.letter_scripture_refs)
returns setof public.letters_catalog rows 1
language sql stable
set search_path = ''
as $$ select * from public.letters_catalog where id = $1.letter_id limit 1 $$;

create function public.letters_catalog(public.letter_topics)
returns setof public.letters_catalog rows 1
language sql stable
set search_path = ''
as $$ select * from public.letters_catalog where id = $1.letter_id limit 1 $$;

create function public.hymn_catalog(public.hymn_topics)
returns setof public.hymn_catalog rows 1
language sql stable
set search_path = ''
as $$ select * from public.hymn_catalog where id = $1.hymn_id limit 1 $$;

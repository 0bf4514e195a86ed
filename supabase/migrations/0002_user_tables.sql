-- The signed-in user's own data. Every table keys its rows by their owner,
-- so that a key another account already holds is free for this one and no
-- write tells whether that row exists. Deleting an account deletes its rows.

-- The program upserts its installation naming the id alone, so the id is
-- unique across accounts too: an installation another account registered
-- refuses this one's registration (the program lets it pass) rather than
-- being taken over.
create table public.user_devices (
  id text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  platform text,
  last_seen_at text,
  primary key (id, user_id),
  unique (id)
);

create table public.user_profiles (
  user_id uuid not null references auth.users (id) on delete cascade,
  display_name text,
  updated_at text,
  primary key (user_id)
);

-- Study data: each row names the device that wrote it last and its tombstone time.
create table public.user_passages (
  id text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  data jsonb,
  device_id text,
  deleted_at text,
  primary key (id, user_id)
);

create table public.user_topics (
  id text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  name text,
  color text,
  description text,
  is_custom boolean,
  passage_count bigint,
  created_at bigint,
  updated_at bigint,
  device_id text,
  deleted_at text,
  primary key (id, user_id)
);

create table public.user_notes (
  id text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  passage_id text,
  title text,
  content text,
  topic_ids jsonb,
  created_at bigint,
  updated_at bigint,
  device_id text,
  deleted_at text,
  primary key (id, user_id)
);

create table public.user_markups (
  id text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  passage_id text,
  type text,
  color text,
  created_at bigint,
  book_id text,
  chapter bigint,
  translation_id text,
  data jsonb,
  device_id text,
  deleted_at text,
  primary key (id, user_id)
);

create table public.user_references (
  id text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  from_passage_id text,
  to_passage_id text,
  type text,
  note text,
  created_at bigint,
  device_id text,
  deleted_at text,
  primary key (id, user_id)
);

create table public.user_passage_topics (
  user_id uuid not null references auth.users (id) on delete cascade,
  passage_id text not null,
  topic_id text not null,
  device_id text,
  deleted_at text,
  primary key (user_id, passage_id, topic_id)
);

create table public.user_verse_notes (
  id text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  title text,
  content text,
  topic_ids jsonb,
  created_at bigint,
  updated_at text,
  device_id text,
  deleted_at text,
  primary key (id, user_id)
);

create table public.user_verse_note_appearances (
  id text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  note_id text,
  verses jsonb,
  created_at bigint,
  device_id text,
  deleted_at text,
  primary key (id, user_id)
);

-- Rows of the collections synced as whole JSON documents.
create table public.user_synced_rows (
  user_id uuid not null references auth.users (id) on delete cascade,
  collection text not null,
  id text not null,
  data jsonb,
  updated_at text,
  deleted_at text,
  primary key (user_id, collection, id)
);

create table public.user_devotional_state (
  user_id uuid not null references auth.users (id) on delete cascade,
  banked_days jsonb,
  day_step_counts jsonb,
  today_key text,
  today_steps jsonb,
  profile jsonb,
  profile_updated_at bigint,
  updated_at text,
  device_id text,
  reading_plan jsonb,
  primary key (user_id)
);

-- created_at is a number of milliseconds; the other times are ISO 8601 text.
create table public.user_ai_conversations (
  id text not null,
  user_id uuid not null references auth.users (id) on delete cascade,
  title text,
  messages jsonb,
  created_at bigint,
  updated_at text,
  deleted_at text,
  device_id text,
  primary key (id, user_id)
);

create table public.user_journal_entries (
  user_id uuid not null references auth.users (id) on delete cascade,
  id text not null,
  kind text,
  title text,
  subtitle text,
  label text,
  content text,
  source_url text,
  passage_id text,
  pinned boolean,
  locked boolean,
  status text,
  refs text,
  quiz text,
  duration_ms bigint,
  moderation_reason text,
  transcript text,
  timed_transcript text,
  created_at text,
  updated_at text,
  deleted_at text,
  primary key (user_id, id)
);

create table public.user_installed_library (
  user_id uuid not null references auth.users (id) on delete cascade,
  content_type text not null,
  item_id text not null,
  updated_at text,
  primary key (user_id, content_type, item_id)
);

create table public.user_topic_scans (
  user_id uuid not null references auth.users (id) on delete cascade,
  topic_id text not null,
  topic_name text,
  definition text,
  scope_label text,
  scanned_at bigint,
  updated_at text,
  primary key (user_id, topic_id)
);

-- No key of its own: the program replaces a topic's rows as a whole.
create table public.user_topic_scan_items (
  user_id uuid not null references auth.users (id) on delete cascade,
  topic_id text,
  item_type text,
  item_key text,
  attestation_kind text,
  note text,
  strength double precision
);

-- Reads filter by the owner first: tables keyed by id then owner need an index on the owner.
create index user_devices_owner on public.user_devices (user_id);
create index user_passages_owner on public.user_passages (user_id);
create index user_topics_owner on public.user_topics (user_id);
create index user_notes_owner on public.user_notes (user_id);
create index user_markups_owner on public.user_markups (user_id, book_id, chapter);
create index user_references_owner on public.user_references (user_id);
create index user_verse_notes_owner on public.user_verse_notes (user_id);
create index user_verse_note_appearances_owner on public.user_verse_note_appearances (user_id);
create index user_ai_conversations_owner on public.user_ai_conversations (user_id);
create index user_topic_scan_items_owner on public.user_topic_scan_items (user_id, topic_id);

call app_private.owned_by_user('public.user_devices');
call app_private.owned_by_user('public.user_profiles');
call app_private.owned_by_user('public.user_passages');
call app_private.owned_by_user('public.user_topics');
call app_private.owned_by_user('public.user_notes');
call app_private.owned_by_user('public.user_markups');
call app_private.owned_by_user('public.user_references');
call app_private.owned_by_user('public.user_passage_topics');
call app_private.owned_by_user('public.user_verse_notes');
call app_private.owned_by_user('public.user_verse_note_appearances');
call app_private.owned_by_user('public.user_synced_rows');
call app_private.owned_by_user('public.user_devotional_state');
call app_private.owned_by_user('public.user_ai_conversations');
call app_private.owned_by_user('public.user_journal_entries');
call app_private.owned_by_user('public.user_installed_library');
call app_private.owned_by_user('public.user_topic_scans');
call app_private.owned_by_user('public.user_topic_scan_items');

-- Tables whose rows carry an update time: the later copy wins.
call app_private.keep_later_rows('public.user_topics');
call app_private.keep_later_rows('public.user_notes');
call app_private.keep_later_rows('public.user_verse_notes');
call app_private.keep_later_rows('public.user_synced_rows');
call app_private.keep_later_rows('public.user_devotional_state');
call app_private.keep_later_rows('public.user_ai_conversations');
call app_private.keep_later_rows('public.user_journal_entries');

-- Every new account has its profile row, as the program reads it at sign-in.
create or replace function app_private.create_profile()
returns trigger
language plpgsql
security definer
set search_path = ''
as $$
begin
  insert into public.user_profiles (user_id) values (new.id) on conflict do nothing;
  return new;
end;
$$;

create trigger create_profile after insert on auth.users
  for each row execute function app_private.create_profile();

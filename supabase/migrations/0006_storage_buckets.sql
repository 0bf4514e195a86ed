-- The storage buckets and who reaches their objects:
--   public:       anyone reads; only the service role writes;
--   signed-in:    every signed-in account reads; only the service role writes;
--   owner-folder: each account reads and writes only the folder named by its
--                 id, and nobody else's.
-- The service role passes row-level security, so it needs no policy.

insert into storage.buckets (id, name, public, file_size_limit) values
  ('desktop-builds', 'desktop-builds', true, null),
  ('bibles', 'bibles', true, null),
  ('bible-audio', 'bible-audio', true, null),
  ('hymnals', 'hymnals', true, null),
  ('hymnal-covers', 'hymnal-covers', true, null),
  ('letters', 'letters', true, null),
  ('letter-audio', 'letter-audio', true, null),
  ('confessions', 'confessions', true, null),
  ('confession-audio', 'confession-audio', true, null),
  ('commentaries', 'commentaries', true, null),
  ('asset-packs', 'asset-packs', true, null),
  ('samples', 'samples', false, null),
  -- Sermon recordings: one upload is at most what one request may carry.
  ('journal-audio', 'journal-audio', false, 33554432)
on conflict (id) do update set public = excluded.public, file_size_limit = excluded.file_size_limit;

create policy public_buckets_read on storage.objects for select to anon, authenticated
  using (bucket_id in (select b.id from storage.buckets b where b.public));

create policy signed_in_buckets_read on storage.objects for select to authenticated
  using (bucket_id = 'samples');

create policy owner_folders_read on storage.objects for select to authenticated
  using (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid()::text));
create policy owner_folders_insert on storage.objects for insert to authenticated
  with check (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid()::text));
create policy owner_folders_update on storage.objects for update to authenticated
  using (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid()::text))
  with check (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid()::text));
create policy owner_folders_delete on storage.objects for delete to authenticated
  using (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid()::text));

-- The cross-account table, run as each role on every table and bucket the
-- local server describes (:schema, read by schema_drift.sql): what the local
-- server refuses is refused here too, and what it allows its owner still
-- works, so that a policy refusing everything would not pass.

create schema hosted_test;

-- Runs one statement as a role with the claims of an account (none: the
-- publishable key alone): "ok <rows>" or "refused <sqlstate>".
create function hosted_test.attempt(who text, account uuid, statement text) returns text
language plpgsql as $$
declare
  n bigint;
begin
  perform set_config('request.jwt.claims',
                     case when account is null then '' else json_build_object('sub', account, 'role', who)::text end, true);
  execute format('set local role %I', who);
  execute statement;
  get diagnostics n = row_count;
  reset role;
  perform set_config('request.jwt.claims', '', true);
  return 'ok ' || n;
exception when others then
  return 'refused ' || sqlstate;
end
$$;

-- A value of a column's type, as a row of the table may hold it.
create function hosted_test.value_of(data_type text, account uuid, seed text) returns text
language sql immutable as $$
  select case data_type
    when 'uuid' then quote_literal(account::text) || '::uuid'
    when 'bigint' then '1'
    when 'double precision' then '1'
    when 'boolean' then 'true'
    when 'jsonb' then quote_literal(to_jsonb(seed)::text) || '::jsonb'
    else quote_literal(seed) end
$$;

-- "insert into t (columns) values (…)" for a row of the account, its key columns filled from seed.
create function hosted_test.insert_row(table_name text, account uuid, seed text, extra text default '') returns text
language sql stable as $$
  select format('insert into public.%I (%s) values (%s) %s', insert_row.table_name,
                string_agg(quote_ident(c.column_name), ', ' order by c.ordinal_position),
                string_agg(hosted_test.value_of(c.data_type, account, seed), ', ' order by c.ordinal_position), extra)
  from information_schema.columns c
  where c.table_schema = 'public' and c.table_name = insert_row.table_name
    and (c.column_name = 'user_id' or c.is_nullable = 'NO'
         or c.column_name = any (array(select k from jsonb_array_elements_text(
           (select t -> 'primary_key' from expected_tables where name = insert_row.table_name)) k)))
$$;

create function hosted_test.key_list(table_name text) returns text
language sql stable as $$
  select string_agg(quote_ident(k), ', ')
  from jsonb_array_elements_text((select t -> 'primary_key' from expected_tables where name = key_list.table_name)) k
$$;

create function hosted_test.moment(data_type text, day int) returns text
language sql immutable as $$
  select case when data_type = 'bigint' then (extract(epoch from make_timestamptz(2027, 1, day, 0, 0, 0, 'UTC'))::bigint * 1000)::text
              else quote_literal(format('2027-01-%sT00:00:00.000Z', lpad(day::text, 2, '0'))) end
$$;

-- Each case: who runs what, as which account, and the answer wanted.
create table hosted_test.results (subject text, what text, wanted text, answer text);

create function hosted_test.run_cases(subject text, cases jsonb) returns void
language plpgsql as $$
declare
  c jsonb;
begin
  for c in select x from jsonb_array_elements(cases) with ordinality as t(x, n) order by n loop
    insert into hosted_test.results
    values (subject, c ->> 'what', c ->> 'wanted',
            hosted_test.attempt(c ->> 'who', nullif(c ->> 'account', '')::uuid, c ->> 'statement'));
  end loop;
end
$$;

-- One case, in the order given.
create function hosted_test.case_of(who text, account uuid, statement text, what text, wanted text) returns jsonb
language sql immutable as $$
  select jsonb_build_object('who', who, 'account', coalesce(account::text, ''), 'statement', statement,
                            'what', what, 'wanted', wanted)
$$;

do $$
declare
  alice uuid;
  bob uuid;
  carol uuid;
  e record;
  b record;
  tbl text;
  upsert text;
  moment_type text;
  c jsonb;
begin
  insert into auth.users (email, email_confirmed_at) values ('alice@example.org', now()) returning id into alice;
  insert into auth.users (email, email_confirmed_at) values ('bob@example.org', now()) returning id into bob;
  insert into auth.users (email, email_confirmed_at) values ('carol@example.org', now()) returning id into carol;

  for e in select * from expected_tables order by name loop
    tbl := quote_ident(e.name);
    -- A table without a key of its own takes the upsert as a plain insert, as the local server does.
    upsert := coalesce('on conflict (' || hosted_test.key_list(e.name) || ') do update set user_id = excluded.user_id', '');
    if e.rule = 'owner' then
      -- From no rows (the accounts' profile rows were made with them): the owner
      -- writes and reads her own; another account reads and writes nothing of
      -- hers, and her key as his own row leaves hers untouched; the
      -- publishable key alone reaches nothing.
      execute format('delete from public.%s', tbl);
      perform hosted_test.run_cases(e.name, jsonb_build_array(
        hosted_test.case_of('authenticated', alice, hosted_test.insert_row(e.name, alice, 'alice-key'), 'the owner''s insert', 'ok 1'),
        hosted_test.case_of('authenticated', alice, format('select * from public.%s', tbl), 'the owner''s read', 'ok 1'),
        hosted_test.case_of('authenticated', bob, format('select * from public.%s where user_id = %L', tbl, alice), 'another''s read of hers', 'ok 0'),
        hosted_test.case_of('authenticated', bob, format('select * from public.%s', tbl), 'another''s read of all', 'ok 0'),
        hosted_test.case_of('authenticated', bob, format('update public.%s set user_id = %L where user_id = %L', tbl, bob, alice), 'another''s update', 'ok 0'),
        hosted_test.case_of('authenticated', bob, format('delete from public.%s where user_id = %L', tbl, alice), 'another''s delete', 'ok 0'),
        hosted_test.case_of('authenticated', bob, hosted_test.insert_row(e.name, alice, 'bob-key'), 'another''s insert naming her', 'refused 42501'),
        hosted_test.case_of('authenticated', bob, replace(hosted_test.insert_row(e.name, bob, 'bob-key'), quote_literal(bob::text) || '::uuid', 'null'),
          'an insert naming no owner', 'refused 42501'),
        hosted_test.case_of('authenticated', bob, hosted_test.insert_row(e.name, alice, 'alice-key', upsert), 'another''s upsert of her row', 'refused 42501'),
        hosted_test.case_of('authenticated', bob, hosted_test.insert_row(e.name, bob, 'alice-key', upsert), 'another''s upsert of her key as his',
          case when e.name in (select table_name from hosted_only_keys) then 'refused 23505' else 'ok 1' end),
        hosted_test.case_of('authenticated', bob, format('update public.%s set user_id = %L where user_id = %L', tbl, alice, bob), 'another handing his row to her',
          case when e.name in (select table_name from hosted_only_keys) then 'ok 0' else 'refused 42501' end),
        hosted_test.case_of('authenticated', alice, format('select * from public.%s', tbl), 'the owner''s read after the others', 'ok 1'),
        -- The owner's upsert naming only the hosted key, as the program sends it.
        hosted_test.case_of('authenticated', alice, coalesce((select hosted_test.insert_row(e.name, alice, 'alice-key',
          format('on conflict (%s) do update set user_id = excluded.user_id', array_to_string(columns, ', ')))
          from hosted_only_keys where table_name = e.name), 'select 1'), 'the owner''s upsert on the hosted key', 'ok 1'),
        hosted_test.case_of('anon', null, format('select * from public.%s', tbl), 'the publishable key''s read', 'refused 42501'),
        hosted_test.case_of('anon', null, hosted_test.insert_row(e.name, alice, 'anon-key'), 'the publishable key''s insert', 'refused 42501'),
        hosted_test.case_of('anon', null, format('update public.%s set user_id = user_id', tbl), 'the publishable key''s update', 'refused 42501'),
        hosted_test.case_of('anon', null, format('delete from public.%s', tbl), 'the publishable key''s delete', 'refused 42501')));
    elsif e.rule = 'catalogue' then
      -- Everyone reads; only the service role writes.
      execute hosted_test.insert_row(e.name, alice, 'catalogue-key');
      perform hosted_test.run_cases(e.name, jsonb_build_array(
        hosted_test.case_of('authenticated', bob, format('select * from public.%s', tbl), 'a user''s read', 'ok 1'),
        hosted_test.case_of('anon', null, format('select * from public.%s', tbl), 'the publishable key''s read', 'ok 1'),
        hosted_test.case_of('authenticated', bob, hosted_test.insert_row(e.name, bob, 'user-key'), 'a user''s insert', 'refused 42501'),
        hosted_test.case_of('authenticated', bob, hosted_test.insert_row(e.name, bob, 'catalogue-key',
          format('on conflict (%s) do nothing', hosted_test.key_list(e.name))), 'a user''s upsert', 'refused 42501'),
        hosted_test.case_of('authenticated', bob, format('update public.%1$s set %2$I = %2$I', tbl, e.t -> 'primary_key' ->> 0), 'a user''s update', 'refused 42501'),
        hosted_test.case_of('authenticated', bob, format('delete from public.%s', tbl), 'a user''s delete', 'refused 42501'),
        hosted_test.case_of('anon', null, hosted_test.insert_row(e.name, bob, 'anon-key'), 'the publishable key''s insert', 'refused 42501'),
        hosted_test.case_of('anon', null, format('delete from public.%s', tbl), 'the publishable key''s delete', 'refused 42501'),
        hosted_test.case_of('service_role', null, hosted_test.insert_row(e.name, bob, 'service-key'), 'the service role''s insert', 'ok 1')));
    elsif e.rule = 'operator' then
      -- Carol is on the allowlist with a proved address, Alice on it unproved, Bob not.
      execute hosted_test.insert_row(e.name, carol, 'operator-key');
      insert into public.admin_allowlist (user_id) values (carol), (alice) on conflict do nothing;
      update auth.users set email_confirmed_at = null where id = alice;
      perform hosted_test.run_cases(e.name, jsonb_build_array(
        hosted_test.case_of('authenticated', bob, format('select * from public.%s', tbl), 'a user''s read', 'ok 0'),
        hosted_test.case_of('authenticated', alice, format('select * from public.%s', tbl), 'an unproved operator''s read', 'ok 0'),
        hosted_test.case_of('anon', null, format('select * from public.%s', tbl), 'the publishable key''s read', 'refused 42501'),
        hosted_test.case_of('authenticated', carol, hosted_test.insert_row(e.name, carol, 'carol-key'), 'an operator''s insert', 'refused 42501'),
        hosted_test.case_of('authenticated', bob, format('delete from public.%s', tbl), 'a user''s delete', 'refused 42501')));
      insert into hosted_test.results
      select e.name, 'the proved operator''s read', 'rows', case when a ~ '^ok [1-9]' then 'rows' else a end
      from hosted_test.attempt('authenticated', carol, format('select * from public.%s', tbl)) a;
      update auth.users set email_confirmed_at = now() where id = alice;
      delete from public.admin_allowlist where user_id = alice;
    else
      insert into hosted_test.results values (e.name, 'a rule the check knows', 'owner, catalogue or operator', e.rule);
    end if;
  end loop;

  -- A copy older than the stored row leaves it as it is, one of the same moment or later
  -- replaces it, and a live copy no later than a tombstone does not revive it.
  for e in select * from expected_tables where later_wins order by name loop
    tbl := quote_ident(e.name);
    upsert := 'on conflict (' || hosted_test.key_list(e.name) || ') do update set updated_at = ';
    select data_type into moment_type from information_schema.columns
    where table_schema = 'public' and table_name = e.name and column_name = 'updated_at';
    execute format('delete from public.%s', tbl);
    execute hosted_test.insert_row(e.name, alice, 'versioned');
    execute format('update public.%s set updated_at = %s', tbl, hosted_test.moment(moment_type, 10));
    c := jsonb_build_array(
      hosted_test.case_of('authenticated', alice, hosted_test.insert_row(e.name, alice, 'versioned', upsert || hosted_test.moment(moment_type, 9)), 'an older copy', 'ok 0'),
      hosted_test.case_of('authenticated', alice, hosted_test.insert_row(e.name, alice, 'versioned', upsert || hosted_test.moment(moment_type, 10)), 'a copy of the same moment', 'ok 1'),
      hosted_test.case_of('authenticated', alice, hosted_test.insert_row(e.name, alice, 'versioned', upsert || hosted_test.moment(moment_type, 11)), 'a later copy', 'ok 1'));
    if exists (select 1 from information_schema.columns where table_schema = 'public' and table_name = e.name
               and column_name = 'deleted_at') then
      c := c || jsonb_build_array(
        hosted_test.case_of('authenticated', alice, format('update public.%s set deleted_at = %L, updated_at = %s', tbl,
          '2027-01-12T00:00:00Z', hosted_test.moment(moment_type, 12)), 'a later deletion', 'ok 1'),
        hosted_test.case_of('authenticated', alice, format('update public.%s set deleted_at = null, updated_at = %s', tbl,
          hosted_test.moment(moment_type, 12)), 'a live copy of the deletion''s moment', 'ok 0'),
        hosted_test.case_of('authenticated', alice, format('update public.%s set deleted_at = null, updated_at = %s', tbl,
          hosted_test.moment(moment_type, 13)), 'a later live copy', 'ok 1'));
    end if;
    perform hosted_test.run_cases(e.name, c);
  end loop;

  -- Buckets: who reads and who writes, by the rule the local server gives each.
  for b in select x ->> 'name' as name, x ->> 'rule' as rule from local_schema, jsonb_array_elements(doc -> 'buckets') x order by 1 loop
    insert into storage.objects (bucket_id, name, owner) values (b.name, 'shared/object.json', null);
    c := jsonb_build_array(
      hosted_test.case_of('anon', null, format('select * from storage.objects where bucket_id = %L', b.name),
        'the publishable key''s read', case b.rule when 'public' then 'ok 1' else 'ok 0' end),
      hosted_test.case_of('authenticated', bob, format('select * from storage.objects where bucket_id = %L and name = %L', b.name, 'shared/object.json'),
        'a user''s read', case when b.rule in ('public', 'signed-in') then 'ok 1' else 'ok 0' end),
      hosted_test.case_of('authenticated', bob, format('insert into storage.objects (bucket_id, name, owner) values (%L, %L, %L)', b.name, 'shared/new.json', bob),
        'a user''s upload outside a folder of theirs', 'refused 42501'),
      hosted_test.case_of('authenticated', bob, format('delete from storage.objects where bucket_id = %L', b.name), 'a user''s delete', 'ok 0'),
      hosted_test.case_of('anon', null, format('insert into storage.objects (bucket_id, name) values (%L, %L)', b.name, 'anon.json'),
        'the publishable key''s upload', 'refused 42501'));
    if b.rule = 'owner-folder' then
      c := c || jsonb_build_array(
        hosted_test.case_of('authenticated', alice, format('insert into storage.objects (bucket_id, name, owner) values (%L, %L, %L)', b.name, alice || '/entry.m4a', alice),
          'the owner''s upload to her folder', 'ok 1'),
        hosted_test.case_of('authenticated', alice, format('select * from storage.objects where bucket_id = %L', b.name), 'the owner''s read', 'ok 1'),
        hosted_test.case_of('authenticated', bob, format('select * from storage.objects where bucket_id = %L', b.name), 'another''s read', 'ok 0'),
        hosted_test.case_of('authenticated', bob, format('insert into storage.objects (bucket_id, name, owner) values (%L, %L, %L)', b.name, alice || '/bob.m4a', bob),
          'another''s upload to her folder', 'refused 42501'),
        hosted_test.case_of('authenticated', bob, format('update storage.objects set metadata = %L where bucket_id = %L', '{}', b.name), 'another''s overwrite', 'ok 0'),
        hosted_test.case_of('authenticated', bob, format('delete from storage.objects where bucket_id = %L', b.name), 'another''s delete', 'ok 0'),
        hosted_test.case_of('authenticated', bob, format('insert into storage.objects (bucket_id, name, owner) values (%L, %L, %L)', b.name, bob || '/own.m4a', bob),
          'another''s upload to his own folder', 'ok 1'),
        hosted_test.case_of('authenticated', alice, format('update storage.objects set name = %L where bucket_id = %L and name = %L', bob || '/moved.m4a', b.name, alice || '/entry.m4a'),
          'the owner''s move into another''s folder', 'refused 42501'));
    end if;
    perform hosted_test.run_cases('bucket ' || b.name || ' (' || b.rule || ')', c);
  end loop;

  -- The database functions: the publishable key may call each; what they keep is not served,
  -- and a device's later count of a day replaces its earlier one.
  perform hosted_test.run_cases('function ' || f, jsonb_build_array(
    hosted_test.case_of('anon', null, format('select public.%I()', f), 'the publishable key''s call', 'ok 1')))
  from local_schema, jsonb_array_elements_text(doc -> 'functions') f;
  perform hosted_test.run_cases('the counters', jsonb_build_array(
    hosted_test.case_of('anon', null, $q$select public.record_bible_activity(p_device_id => 'device-1', p_day => '2027-01-03', p_opens => '3')$q$, 'a first count', 'ok 1'),
    hosted_test.case_of('anon', null, $q$select public.record_bible_activity(p_device_id => 'device-1', p_day => '2027-01-03', p_opens => '4')$q$, 'a later count', 'ok 1'),
    hosted_test.case_of('anon', null, 'select * from app_private.telemetry_activity', 'the publishable key''s read', 'refused 42501'),
    hosted_test.case_of('authenticated', bob, 'select * from app_private.telemetry_activity', 'a user''s read', 'refused 42501'),
    hosted_test.case_of('authenticated', bob, 'delete from app_private.telemetry_activity', 'a user''s delete', 'refused 42501')));
  -- What one account may keep in a table, as the local server bounds it.
  perform hosted_test.run_cases('what one account may keep', jsonb_build_array(
    hosted_test.case_of('authenticated', alice, format('insert into public.user_notes (id, user_id, content) values (%L, %L, repeat(%L, %s))',
                                                       'within', alice, 'a', 1024), 'a note within the bound', 'ok 1'),
    hosted_test.case_of('authenticated', alice, format('insert into public.user_notes (id, user_id, content) values (%L, %L, repeat(%L, %s))',
                                                       'past', alice, 'a', 65 * 1024 * 1024), 'a note past the bound', 'refused 54000')));
  insert into hosted_test.results
  select 'the counters', 'the device''s kept counts of the day', '{4}', coalesce(array_agg(params ->> 'p_opens')::text, '{}')
  from app_private.telemetry_activity where function_name = 'record_bible_activity' and device_id = 'device-1';
end
$$;

do $$
declare
  failed text[];
  total int;
begin
  select count(*) into total from hosted_test.results;
  select array_agg(format('%s: %s answered %s, wanted %s', subject, what, answer, wanted) order by subject)
  into failed from hosted_test.results where answer is distinct from wanted;
  if failed is not null then
    raise exception E'% of % cross-account checks failed:\n  %', cardinality(failed), total, array_to_string(failed, E'\n  ');
  end if;
  raise notice 'cross-account: % checks answered as on the local server', total;
end
$$;
